// The window program's own options, answered without a display in the locale's language: help
// and version end with status 0, an unknown option with a usage line and status 2; Qt's options
// and a file name go on to the window (which then needs its screen).
#include <gtest/gtest.h>

#include <regex>

#include "cli/CliRun.h"

namespace {

std::string ProgramPath()
{
    return std::string(SYLVOSEER_BINARY_DIR) + "/bin/sylvoseer";
}

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* locale;
    int status;
    const char* outStart;  // what standard output begins with
    const char* err;       // the whole of standard error
};

class ProgramOptionsTest : public TestPlatform, public ::testing::WithParamInterface<OptionCase> {};

const char* const kEnglishHelp =
    "Usage: sylvoseer [OPTION] [FILE]\n"
    "Shows the canvas the trees grow on and keeps it growing as the desktop wallpaper.\n";
const char* const kJapaneseHelp =
    "使い方: sylvoseer [オプション] [ファイル]\n"
    "樹の育つキャンバスを表示し、デスクトップの壁紙として育て続けます。\n";
const char* const kEnglishNoScreen =
    "sylvoseer: no screen to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "To grow trees without a window, use sylvoseer-cli.\n";

TEST_P(ProgramOptionsTest, AnsweredBeforeAnyDisplayInTheLocalesLanguage)
{
    const OptionCase& c = GetParam();
    const CliRun run = RunProgram(ProgramPath(), c.arguments, tempDir, c.locale);
    EXPECT_EQ(run.exitStatus, c.status) << run.err;
    EXPECT_TRUE(run.out.starts_with(c.outStart)) << run.out;
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ProgramOptionsTest,
    ::testing::Values(
        OptionCase{"HelpEnglish", {"--help"}, "en_US.UTF-8", 0, kEnglishHelp, ""},
        OptionCase{"ShortHelpEnglish", {"-h"}, "en_US.UTF-8", 0, kEnglishHelp, ""},
        OptionCase{"HelpJapanese", {"--help"}, "ja_JP.UTF-8", 0, kJapaneseHelp, ""},
        OptionCase{"HelpAfterAFile", {"tree.ki", "--help"}, "C", 0, kEnglishHelp, ""},
        OptionCase{"VersionJapanese", {"--version"}, "ja_JP.UTF-8", 0, "sylvoseer 0.", ""},
        OptionCase{"UnknownEnglish",
                   {"--frobnicate"},
                   "en_US.UTF-8",
                   2,
                   "",
                   "sylvoseer: unknown option --frobnicate\n"
                   "Usage: sylvoseer [OPTION] [FILE]\n"
                   "Try 'sylvoseer --help'.\n"},
        OptionCase{"UnknownJapanese",
                   {"-x"},
                   "ja_JP.UTF-8",
                   2,
                   "",
                   "sylvoseer: -x は知らないオプションです。\n"
                   "使い方: sylvoseer [オプション] [ファイル]\n"
                   "詳しくは sylvoseer --help を見てください。\n"},
        // Qt's option takes its value with it; the unknown one after it is still refused.
        OptionCase{"UnknownAfterQtOption",
                   {"-style", "fusion", "--bogus"},
                   "en_US.UTF-8",
                   2,
                   "",
                   "sylvoseer: unknown option --bogus\n"
                   "Usage: sylvoseer [OPTION] [FILE]\n"
                   "Try 'sylvoseer --help'.\n"},
        // A file and Qt's own options reach the window, which has no screen here.
        OptionCase{"FileAndQtOptions",
                   {"-reverse", "-style=fusion", "tree.ki"},
                   "en_US.UTF-8",
                   1,
                   "",
                   kEnglishNoScreen}),
    [](const auto& instance) { return std::string(instance.param.name); });

class ProgramVersionTest : public TestPlatform {};

TEST_F(ProgramVersionTest, TheProjectsVersionInBothLanguages)
{
    const std::string cmake = ReadWholeFile(std::string(SYLVOSEER_SOURCE_DIR) + "/CMakeLists.txt");
    std::smatch project;
    ASSERT_TRUE(
        std::regex_search(cmake, project, std::regex(R"(project\(sylvoseer VERSION ([0-9.]+))")));
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        const CliRun run = RunProgram(ProgramPath(), {"--version"}, tempDir, locale);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out, "sylvoseer " + project[1].str() + "\n") << locale;
    }
}

}  // namespace
