// The shell completion of sylvoseer-cli: bash offers exactly the tool's commands, each command's
// options as its help lists them, and file arguments filtered by kind; the zsh function parses.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "PackageTools.h"

namespace {

const char* const kBashCompletion = "/usr/share/bash-completion/bash_completion";

// Completes the end of `line` as bash would at the prompt, in `folder`: the system's
// bash-completion helpers and our script, then our function with the words of the line, split
// as bash splits them (an "=" is a word of its own).
const char* const kCompleteScript = R"(
cd "$1" && source "$2" && source "$3" || exit 1
line=$4
COMP_LINE=$line
COMP_POINT=${#line}
read -ra COMP_WORDS <<< "${line//=/ = }"
[[ $line == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_sylvoseer_cli sylvoseer-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)";

std::string Script(const std::string& name)
{
    return std::string(SYLVOSEER_SOURCE_DIR) + "/data/completion/" + name;
}

class CompletionTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        if (!std::filesystem::exists(kBashCompletion)) {
            GTEST_SKIP() << "bash-completion is missing: the completion is not tried";
        }
        for (const char* file : {"oak.ki", "OLD.KI", "garden.qob", "photo.png", "scan.JPG",
                                 "notes.txt", "growth.webp", "sylvoseer.ini"}) {
            WriteWholeFile(TempPath(file), "");
        }
        std::filesystem::create_directory(TempPath("shelf"));
    }

    // The words offered for the end of `line`, "" among them when nothing is offered.
    std::set<std::string> Complete(const std::string& line)
    {
        const CommandResult run =
            RunWithErrors({"bash", "-c", kCompleteScript, "bash", tempDir.string(), kBashCompletion,
                           Script("sylvoseer-cli.bash"), line});
        EXPECT_TRUE(run.Succeeded()) << run.output;
        const std::vector<std::string> lines = Lines(run.output);
        return {lines.begin(), lines.end()};
    }
};

TEST_F(CompletionTest, OffersTheToolsCommands)
{
    const std::vector<std::string> commands = CliCommands(tempDir);
    std::set<std::string> expected(commands.begin(), commands.end());
    expected.insert("--help");
    EXPECT_EQ(Complete("sylvoseer-cli "), expected);
    EXPECT_EQ(Complete("sylvoseer-cli ex"), (std::set<std::string>{"export"}));
}

TEST_F(CompletionTest, OffersEachCommandsOptions)
{
    for (const std::string& command : CliCommands(tempDir)) {
        EXPECT_EQ(Complete("sylvoseer-cli " + command + " --"), CliOptions(command, tempDir))
            << command;
    }
}

struct FileCase {
    const char* line;
    std::set<std::string> offered;
};

TEST_F(CompletionTest, OffersFilesOfTheKindEachArgumentTakes)
{
    const std::set<std::string> trees = {"oak.ki", "OLD.KI", "shelf"};
    const std::set<std::string> canvases = {"garden.qob", "shelf"};
    const std::set<std::string> pictures = {"photo.png", "scan.JPG", "shelf"};
    const FileCase cases[] = {
        {"sylvoseer-cli tick ", canvases},
        {"sylvoseer-cli tick --seed 5 ", canvases},
        {"sylvoseer-cli tick --seed=5 ", canvases},
        {"sylvoseer-cli tick --save-mutants ", {"shelf"}},
        {"sylvoseer-cli tick --seed ", {""}},
        {"sylvoseer-cli new-tree --out ", canvases},
        {"sylvoseer-cli default-tree --out ", trees},
        {"sylvoseer-cli plant ", trees},
        {"sylvoseer-cli plant --at 5,5 --at 9,9 oak.ki ", canvases},
        {"sylvoseer-cli new-canvas --background ", pictures},
        {"sylvoseer-cli timelapse garden.qob --out ", {"growth.webp", "shelf"}},
        {"sylvoseer-cli export ", canvases},
        {"sylvoseer-cli export garden.qob ", pictures},
        {"sylvoseer-cli convert ", pictures},
        {"sylvoseer-cli info ",
         {"oak.ki", "OLD.KI", "garden.qob", "photo.png", "scan.JPG", "sylvoseer.ini", "shelf"}},
    };
    for (const FileCase& test : cases) {
        EXPECT_EQ(Complete(test.line), test.offered) << test.line;
    }
}

TEST_F(CompletionTest, ZshFunctionParses)
{
    if (!HasTool("zsh")) {
        GTEST_SKIP() << "zsh is missing: its completion function is not read";
    }
    const CommandResult run = RunWithErrors({"zsh", "-n", Script("_sylvoseer-cli")});
    EXPECT_TRUE(run.Succeeded()) << run.output;
    EXPECT_EQ(run.output, "");
}

}  // namespace
