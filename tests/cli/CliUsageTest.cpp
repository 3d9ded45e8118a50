// The command line as a contract: usage errors exit 2 and write nothing, --help exits 0.
#include <gtest/gtest.h>

#include "cli/CliRun.h"

namespace {

// Plain fixture for the help and message tests; each run works in TestPlatform's tempDir.
class CliUsage : public TestPlatform {};

// The label becomes the test's name through the lambda given to the instantiation, so it may hold
// only letters, digits and underscores.
struct UsageCase {
    const char* label;
    std::vector<std::string> args;
};

// Runs once for each UsageCase below, and each run gets its own empty tempDir.
class CliUsageError : public TestPlatform, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageError, ExitsTwoAndWritesNothing)
{
    // Usage errors must leave standard output empty and explain themselves only on standard error.
    const CliRun run = RunCli(GetParam().args, tempDir);
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(run.err.empty());
    // Only the two files that capture the tool's output are in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir),
                            std::filesystem::directory_iterator()),
              2);
}

// Each case breaks exactly one rule: a missing or extra argument, an unknown name, an unsupported
// extension, a value out of range or not a number, an option given twice or without its value, or
// --help given a value.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliUsageError,
    ::testing::Values(
        UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"grow"}},
        UsageCase{"UnknownOption", {"info", "--verbose", "x.png"}},
        UsageCase{"InfoWithoutFile", {"info"}}, UsageCase{"InfoTwoFiles", {"info", "a", "b"}},
        UsageCase{"ConvertToGif", {"convert", "in.png", "out.gif"}},
        UsageCase{"ConvertOneFile", {"convert", "in.png"}},
        UsageCase{"ExportToTiff", {"export", "in.qob", "out.tiff"}},
        UsageCase{"DefaultTreeWithoutOut", {"default-tree", "--seed", "1"}},
        UsageCase{"DefaultTreeSeedNotANumber", {"default-tree", "--seed", "x", "--out", "t.ki"}},
        UsageCase{"DefaultTreeNegativeSeed", {"default-tree", "--seed=-1", "--out", "t.ki"}},
        UsageCase{"DefaultTreeThreeParts", {"default-tree", "--parts", "a,b,c", "--out", "t.ki"}},
        UsageCase{"NewTreeZeroWidth", {"new-tree", "--width", "0", "--out", "c.qob"}},
        UsageCase{"NewTreeColourTooLarge", {"new-tree", "--colour", "0x1000000", "--out", "c.qob"}},
        UsageCase{"NewTreeOutTwice", {"new-tree", "--out", "a.qob", "--out", "b.qob"}},
        UsageCase{"NewTreeOutWithoutValue", {"new-tree", "--out"}},
        UsageCase{"TickWithoutCanvas", {"tick", "--out", "o.qob"}},
        UsageCase{"TickNegativeTicks", {"tick", "--ticks", "-1", "in.qob", "--out", "o.qob"}},
        UsageCase{"TickStepsZero", {"tick", "--steps", "0", "in.qob", "--out", "o.qob"}},
        UsageCase{"WallpaperWithoutFile", {"wallpaper"}},
        UsageCase{"HelpTakesNoValue", {"info", "--help=yes"}}),
    [](const auto& test) { return std::string(test.param.label); });

// Locale en_US.UTF-8 is passed so that the tool's English help text is the one printed.
TEST_F(CliUsage, HelpExitsZeroForTheToolAndEachCommand)
{
    // The English words are the ones looked for; CliLanguageTest reads the Japanese ones.
    const CliRun tool = RunCli({"--help"}, tempDir, "en_US.UTF-8");
    EXPECT_EQ(tool.exitStatus, 0);
    for (const char* command :
         {"new-tree", "tick", "export", "wallpaper", "default-tree", "info", "convert"}) {
        // The tool's help lists each command after two spaces and before one space, so a name is
        // not matched inside a longer word.
        EXPECT_NE(tool.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const CliRun help = RunCli({command, "--help"}, tempDir, "en_US.UTF-8");
        EXPECT_EQ(help.exitStatus, 0) << command;
        // rfind with position 0 can only match at the start, so this holds only when the help text
        // begins with the usage line, e.g. "Usage: sylvoseer-cli tick".
        EXPECT_EQ(help.out.rfind(std::string("Usage: sylvoseer-cli ") + command, 0), 0u)
            << help.out;
    }
}

TEST_F(CliUsage, UsageErrorNamesTheCommandAndPointsToItsHelp)
{
    // A GIF output is one of the usage errors above; the message must name the command, quote the
    // offending argument and point to that command's help.
    const CliRun run = RunCli({"convert", "in.png", "out.gif"}, tempDir);
    EXPECT_NE(run.err.find("sylvoseer-cli convert: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("out.gif"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("sylvoseer-cli convert --help"), std::string::npos) << run.err;
}

}  // namespace
