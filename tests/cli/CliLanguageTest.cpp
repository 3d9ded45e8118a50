// The tool speaks the locale's language on standard error and in its help, while the JSON of
// `info` keeps the program's own Japanese message and caption for scripts; both programs answer
// --version. The language follows the locale variables whether or not that locale is generated
// on the machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "cli/CliRun.h"

namespace {

struct LocaleCase {
    const char* locale;
    const char* error;  // what standard error says of a file too short to be a tree
};

class CliLanguage : public TestPlatform, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(CliLanguage, StandardErrorFollowsTheLocaleAndJsonStaysJapanese)
{
    // Five bytes are too few for a tree file, so the tree reader refuses it with the message that
    // ends in LoadKi.
    WriteWholeFile(TempPath("bad.ki"), "short");
    // The third argument becomes LANG; RunCli drops LANGUAGE, LC_ALL and LC_MESSAGES from the
    // environment, so LANG alone picks the language.
    const CliRun run = RunCli({"info", "bad.ki"}, tempDir, GetParam().locale);
    EXPECT_EQ(run.exitStatus, 1);
    // The whole of standard error is compared: the tool's name, the file's full path although a
    // relative name was given, the localised text and exactly one newline.
    EXPECT_EQ(run.err, "sylvoseer-cli: " + TempPath("bad.ki") + ": " + GetParam().error + "\n");
    // The JSON message keeps the Japanese text and its LoadKi suffix under every locale, so
    // scripts see the same words whatever the language.
    EXPECT_NE(run.out.find("\"message\": \"このファイルには対応していません。LoadKi\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"caption\": \"エラー\""), std::string::npos) << run.out;
}

// C and de_DE fall back to English. The Japanese line is the caption and the message joined by ":
// ". Instances are named by index because the locale strings hold dots and hyphens, which test
// names may not contain.
INSTANTIATE_TEST_SUITE_P(
    Locales, CliLanguage,
    ::testing::Values(LocaleCase{"en_US.UTF-8", "Error: This file is not supported."},
                      LocaleCase{"ja_JP.UTF-8", "エラー: このファイルには対応していません。LoadKi"},
                      LocaleCase{"C", "Error: This file is not supported."},
                      LocaleCase{"de_DE.UTF-8", "Error: This file is not supported."}),
    [](const auto& test) { return "locale" + std::to_string(test.index); });

// The tool's own words: its help, a command's help, a usage error and one of its failures.
struct ToolWordsCase {
    const char* locale;
    const char* toolHelpStart;
    const char* tickLine;  // the line of `tick` in the tool's help
    const char* tickHelpStart;
    const char* ticksOption;       // the line of --ticks in tick's help
    const char* usageError;        // the whole of standard error
    const char* missingMutantDir;  // after "sylvoseer-cli: DIR: "
};

class CliToolWords : public TestPlatform, public ::testing::WithParamInterface<ToolWordsCase> {};

TEST_P(CliToolWords, HelpUsageErrorsAndFailuresFollowTheLocale)
{
    const ToolWordsCase& words = GetParam();
    // Help goes to standard output and ends with status 0, not the usage-error status 2.
    const CliRun tool = RunCli({"--help"}, tempDir, words.locale);
    EXPECT_EQ(tool.exitStatus, 0);
    EXPECT_TRUE(tool.out.starts_with(words.toolHelpStart)) << tool.out;
    // The tick line must stand as a whole line between newlines, so a longer line that merely
    // starts with it does not pass.
    EXPECT_NE(tool.out.find(std::string("\n") + words.tickLine + "\n"), std::string::npos)
        << tool.out;

    const CliRun tick = RunCli({"tick", "--help"}, tempDir, words.locale);
    EXPECT_EQ(tick.exitStatus, 0);
    EXPECT_TRUE(tick.out.starts_with(words.tickHelpStart)) << tick.out;
    EXPECT_NE(tick.out.find(std::string("\n") + words.ticksOption + "\n"), std::string::npos)
        << tick.out;

    // Zero is below the range 1 to 1000000 that --steps takes. A usage error ends with status 2,
    // and its two lines are the whole of standard error.
    const CliRun usage = RunCli({"tick", "--steps", "0", "in.qob"}, tempDir, words.locale);
    EXPECT_EQ(usage.exitStatus, 2);
    EXPECT_EQ(usage.err, words.usageError);

    // The input exists, although empty, and the error expected still names the missing folder,
    // with status 1 rather than 2.
    WriteWholeFile(TempPath("in.qob"), "");
    const std::string missing = TempPath("no-such-folder");
    const CliRun failure =
        RunCli({"tick", "--save-mutants", missing, "in.qob"}, tempDir, words.locale);
    EXPECT_EQ(failure.exitStatus, 1);
    EXPECT_EQ(failure.err, "sylvoseer-cli: " + missing + ": " + words.missingMutantDir + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CliToolWords,
    ::testing::Values(
        ToolWordsCase{
            "ja_JP.UTF-8",
            "使い方: sylvoseer-cli コマンド [オプション] [ファイル]\n"
            "ウインドウなしで樹を育て、プログラムのファイルを書き出したり調べたりします。\n"
            "\n"
            "コマンド:\n",
            "  tick          キャンバスファイルの生きている樹をすべて育てる",
            "使い方: sylvoseer-cli tick [--seed N] [--steps A] [--ticks K] [--save-mutants DIR] "
            "IN.qob\n"
            "                           [--out OUT.qob]\n"
            "キャンバスファイル IN を読み、",
            "  --ticks K          ティックの回数（既定 1）",
            "sylvoseer-cli tick: オプション '--steps' には 1～1000000 の整数を指定してください"
            "（指定された値: '0'）\n"
            "'sylvoseer-cli tick --help' で詳しい使い方を表示できます。\n",
            "変異種のフォルダがありません"},
        ToolWordsCase{
            "en_US.UTF-8",
            "Usage: sylvoseer-cli COMMAND [OPTIONS] [FILES]\n"
            "Grows trees on canvases, exports and inspects the program's files, without a "
            "window.\n"
            "\n"
            "Commands:\n",
            "  tick          grow every live tree of a canvas file",
            "Usage: sylvoseer-cli tick [--seed N] [--steps A] [--ticks K] [--save-mutants DIR] "
            "IN.qob\n"
            "                          [--out OUT.qob]\n"
            "Reads the canvas file IN ",
            "  --ticks K          number of ticks (default 1)",
            "sylvoseer-cli tick: option '--steps' needs a whole number from 1 to 1000000, not "
            "'0'\n"
            "Try 'sylvoseer-cli tick --help'.\n",
            "the mutant folder does not exist"}),
    [](const auto& test) { return "locale" + std::to_string(test.index); });

class ProgramVersion : public TestPlatform {};

TEST_F(ProgramVersion, BothProgramsAnswerVersion)
{
    // regex_match must cover the whole output: an optional "-cli", three dot-separated numbers and
    // one trailing newline.
    const std::regex version(R"(sylvoseer(-cli)? \d+\.\d+\.\d+\n)");
    const CliRun tool = RunCli({"--version"}, tempDir);
    EXPECT_EQ(tool.exitStatus, 0);
    EXPECT_TRUE(std::regex_match(tool.out, version)) << tool.out;
    EXPECT_TRUE(tool.out.starts_with("sylvoseer-cli ")) << tool.out;

    // The desktop program is looked for beside the tool; when it is absent the test is skipped
    // rather than failed.
    const std::string desktop = std::string(SYLVOSEER_BINARY_DIR) + "/bin/sylvoseer";
    if (!std::filesystem::exists(desktop)) {
        GTEST_SKIP() << "the desktop program is not built";
    }
    // Unlike RunCli, popen goes through the shell and keeps the test's own environment and working
    // folder.
    std::FILE* pipe = ::popen((desktop + " --version").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    // Each fgets reads at most 255 characters, so the loop joins chunks until the end of the
    // output.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    // pclose gives the wait status, so 0 means the program exited with 0.
    EXPECT_EQ(::pclose(pipe), 0);
    // The desktop line must be the tool's line with "sylvoseer-cli " replaced by "sylvoseer ", so
    // both programs report the same version number.
    EXPECT_EQ(out, tool.out.substr(std::string("sylvoseer-cli ").size()).insert(0, "sylvoseer "));
}

}  // namespace
