// The real command runner passes each argument unchanged, without a shell.
#include <gtest/gtest.h>

#include "backends/linux/SpawnCommandRunner.h"

TEST(SpawnCommandRunner, PassesArgumentsUnchangedAndCapturesOutput)
{
    SpawnCommandRunner runner;
    // Quotes, $HOME, a command substitution, a glob and a pipe: any shell between the runner and
    // the program would change or split them.
    const std::string tricky = "it's \"quoted\" $HOME; `id` * |x";
    // printf prints its two arguments joined by "|", so the output equals the input only if both
    // arrived as single, unaltered arguments.
    const CommandResult result = runner.Run({"printf", "%s|%s", tricky, "second arg"});
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.output, tricky + "|second arg");
}

TEST(SpawnCommandRunner, CapturesTheToolsOwnReasonApartFromItsOutput)
{
    SpawnCommandRunner runner;
    const CommandResult result =
        runner.Run({"sh", "-c", "echo out; echo 'no such key' >&2; exit 1"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "out\n");
    // The tool's standard error lands in errors, kept apart from output.
    EXPECT_EQ(result.errors, "no such key\n");
}

TEST(SpawnCommandRunner, ReportsExitStatus)
{
    SpawnCommandRunner runner;
    const CommandResult result = runner.Run({"false"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_FALSE(result.Succeeded());
}

TEST(SpawnCommandRunner, MissingProgramDoesNotStart)
{
    SpawnCommandRunner runner;
    EXPECT_FALSE(runner.Exists("sylvoseer-no-such-program"));
    EXPECT_TRUE(runner.Exists("printf"));
    const CommandResult result = runner.Run({"sylvoseer-no-such-program", "x"});
    EXPECT_FALSE(result.started);
    // An empty argument list has no program to start.
    EXPECT_FALSE(runner.Run({}).started);
}

TEST(SpawnCommandRunner, StandardInputIsEmpty)
{
    SpawnCommandRunner runner;
    // cat copies standard input until it ends, so empty output with success shows that nothing was
    // fed in.
    const CommandResult result = runner.Run({"cat"});
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.output, "");
}

TEST(SpawnCommandRunner, ProgramPastItsLimitIsKilledAndFails)
{
    SpawnCommandRunner runner(std::chrono::milliseconds(200));
    const CommandResult result = runner.Run({"sleep", "30"});
    EXPECT_TRUE(result.started);
    // A run killed at its limit reports exit status -1.
    EXPECT_EQ(result.exitStatus, -1);
    EXPECT_FALSE(result.Succeeded());
}

TEST(SpawnCommandRunner, BackgroundProcessHoldingTheOutputDoesNotHoldTheRun)
{
    // The shell ends at once; the sleep it leaves behind keeps the output pipe open.
    SpawnCommandRunner runner(std::chrono::seconds(2));
    // The 2-second limit is shorter than the 3-second sleep, so success shows the run did not wait
    // for the pipe to close.
    const CommandResult result = runner.Run({"sh", "-c", "sleep 3 2>/dev/null & echo started"});
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.output, "started\n");
}
