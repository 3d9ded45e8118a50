// The manual pages: they render without a single warning, they have the sections readers look
// for, and sylvoseer-cli's page describes every command and option the tool's own help lists
// (and no command the tool does not have).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "PackageTools.h"

namespace {

const char* const kPages[] = {"sylvoseer.1", "sylvoseer-cli.1"};

std::string PagePath(const std::string& page)
{
    return std::string(SYLVOSEER_SOURCE_DIR) + "/data/man/" + page;
}

// A name as roff source writes it: every hyphen a minus sign.
std::string Roff(const std::string& name)
{
    std::string escaped;
    for (char c : name) {
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return escaped;
}

// The source lines from the heading `heading` (".SH NAME", ".SS tick") up to the next heading
// of the same or a higher level; "" when there is no such heading.
std::string Section(const std::string& page, const std::string& heading)
{
    const std::size_t start = page.find("\n" + heading + "\n");
    if (start == std::string::npos) {
        return "";
    }
    const bool subsection = heading.rfind(".SS", 0) == 0;
    std::size_t end = page.find("\n.SH ", start + 1);
    if (subsection) {
        end = std::min(end, page.find("\n.SS ", start + 1));
    }
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class ManualPageTest : public TestPlatform {};

TEST_F(ManualPageTest, PagesRenderWithoutWarnings)
{
    if (!HasTool("groff")) {
        GTEST_SKIP() << "groff is missing: the manual pages are not rendered";
    }
    for (const char* page : kPages) {
        const CommandResult run =
            RunWithErrors({"groff", "-ww", "-z", "-t", "-man", PagePath(page)});
        EXPECT_TRUE(run.Succeeded()) << page;
        EXPECT_EQ(run.output, "") << page;
    }
}

TEST_F(ManualPageTest, PagesHaveTheUsualSections)
{
    for (const char* page : kPages) {
        const std::string text = ReadWholeFile(PagePath(page));
        for (const char* heading :
             {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH EXIT STATUS", ".SH ENVIRONMENT",
              ".SH FILES", ".SH SEE ALSO"}) {
            EXPECT_NE(Section(text, heading), "") << page << ": " << heading;
        }
        const std::string environment = Section(text, ".SH ENVIRONMENT");
        EXPECT_NE(environment.find("XDG_DATA_HOME"), std::string::npos) << page;
        EXPECT_NE(environment.find("XDG_CURRENT_DESKTOP"), std::string::npos) << page;
    }
}

TEST_F(ManualPageTest, CliPageDescribesEveryExitStatus)
{
    const std::string status =
        Section(ReadWholeFile(PagePath("sylvoseer-cli.1")), ".SH EXIT STATUS");
    for (const char* code : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n"}) {
        EXPECT_NE(status.find(code), std::string::npos) << code;
    }
}

TEST_F(ManualPageTest, CliPageDescribesEveryCommandAndOption)
{
    const std::string page = ReadWholeFile(PagePath("sylvoseer-cli.1"));
    const std::vector<std::string> commands = CliCommands(tempDir);
    ASSERT_FALSE(commands.empty());
    for (const std::string& command : commands) {
        const std::string section = Section(page, ".SS " + Roff(command));
        ASSERT_NE(section, "") << command << " has no subsection";
        for (const std::string& option : CliOptions(command, tempDir)) {
            if (option != "--help") {
                EXPECT_NE(section.find(Roff(option)), std::string::npos)
                    << command << " " << option;
            }
        }
    }

    std::set<std::string> described;
    const std::string listed = Section(page, ".SH COMMANDS");
    for (std::size_t at = listed.find("\n.SS "); at != std::string::npos;
         at = listed.find("\n.SS ", at + 1)) {
        const std::size_t name = at + 5;
        described.insert(listed.substr(name, listed.find('\n', name) - name));
    }
    std::set<std::string> expected;
    for (const std::string& command : commands) {
        expected.insert(Roff(command));
    }
    EXPECT_EQ(described, expected);
}

// The Japanese pages render as man does under a Japanese locale (groff's Japanese macros, which
// break lines between characters), without a warning, and name every command the tool has.
TEST_F(ManualPageTest, JapanesePagesRenderAndListEveryCommand)
{
    if (!HasTool("groff")) {
        GTEST_SKIP() << "groff is missing: the manual pages are not rendered";
    }
    for (const char* page : {"ja/sylvoseer.1", "ja/sylvoseer-cli.1"}) {
        const CommandResult run = RunWithErrors(
            {"groff", "-Kutf8", "-Tutf8", "-mja", "-ww", "-z", "-man", PagePath(page)});
        EXPECT_TRUE(run.Succeeded()) << page;
        EXPECT_EQ(run.output, "") << page;
        const std::string text = ReadWholeFile(PagePath(page));
        for (const char* heading : {".SH 名前", ".SH 書式", ".SH 説明", ".SH 終了ステータス",
                                    ".SH 環境変数", ".SH ファイル", ".SH 関連項目"}) {
            EXPECT_NE(Section(text, heading), "") << page << ": " << heading;
        }
    }
    const std::string cli = ReadWholeFile(PagePath("ja/sylvoseer-cli.1"));
    for (const std::string& command : CliCommands(tempDir)) {
        EXPECT_NE(cli.find("\n.B " + Roff(command) + "\n"), std::string::npos) << command;
    }
}

}  // namespace
