// The tool speaks the locale's language on standard error, while the JSON of `info` keeps the
// program's own Japanese message and caption for scripts; both programs answer --version. The
// language follows the locale variables whether or not that locale is generated on the machine.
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
    WriteWholeFile(TempPath("bad.ki"), "short");
    const CliRun run = RunCli({"info", "bad.ki"}, tempDir, GetParam().locale);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "sylvoseer-cli: " + TempPath("bad.ki") + ": " + GetParam().error + "\n");
    EXPECT_NE(run.out.find("\"message\": \"このファイルには対応していません。LoadKi\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"caption\": \"エラー\""), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CliLanguage,
    ::testing::Values(LocaleCase{"en_US.UTF-8", "Error: This file is not supported. LoadKi"},
                      LocaleCase{"ja_JP.UTF-8", "エラー: このファイルには対応していません。LoadKi"},
                      LocaleCase{"C", "Error: This file is not supported. LoadKi"},
                      LocaleCase{"de_DE.UTF-8", "Error: This file is not supported. LoadKi"}),
    [](const auto& test) { return "locale" + std::to_string(test.index); });

class ProgramVersion : public TestPlatform {};

TEST_F(ProgramVersion, BothProgramsAnswerVersion)
{
    const std::regex version(R"(sylvoseer(-cli)? \d+\.\d+\.\d+\n)");
    const CliRun tool = RunCli({"--version"}, tempDir);
    EXPECT_EQ(tool.exitStatus, 0);
    EXPECT_TRUE(std::regex_match(tool.out, version)) << tool.out;
    EXPECT_TRUE(tool.out.starts_with("sylvoseer-cli ")) << tool.out;

    const std::string desktop = std::string(SYLVOSEER_BINARY_DIR) + "/bin/sylvoseer";
    if (!std::filesystem::exists(desktop)) {
        GTEST_SKIP() << "the desktop program is not built";
    }
    std::FILE* pipe = ::popen((desktop + " --version").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(out, tool.out.substr(std::string("sylvoseer-cli ").size()).insert(0, "sylvoseer "));
}

}  // namespace
