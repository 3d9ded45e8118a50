// The data that tells desktops and software centres about the program: the AppStream data and
// the desktop entry pass their validators, they name the same id and the same document types as
// the MIME package, and every place that states the version states the project's version.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "PackageTools.h"

namespace {

// Every check here reads the source tree's data folder, not installed files.
const std::string kData = std::string(SYLVOSEER_SOURCE_DIR) + "/data/";
const std::string kMetainfo = kData + "metainfo/io.github.sylvoseer.metainfo.xml";
const std::string kDesktopEntry = kData + "desktop/io.github.sylvoseer.desktop";

// Every first group of `pattern`'s matches in `text`.
std::set<std::string> Matches(const std::string& text, const std::string& pattern)
{
    // Results go into a set, so duplicates collapse and order is lost; each pattern must have a
    // first capture group.
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), expression);
         match != std::sregex_iterator(); ++match) {
        found.insert((*match)[1]);
    }
    return found;
}

class DesktopDataTest : public TestPlatform {};

TEST_F(DesktopDataTest, MetainfoPassesTheValidator)
{
    if (!HasTool("appstreamcli")) {
        GTEST_SKIP() << "appstreamcli is missing: the AppStream data is not validated";
    }
    const CommandResult run =
        RunWithErrors({"appstreamcli", "validate", "--no-net", "--pedantic", kMetainfo});
    EXPECT_TRUE(run.Succeeded()) << run.output;
    EXPECT_EQ(Matches(run.output, R"((?:^|\n)([EWIP]): )"), std::set<std::string>{}) << run.output;
}

TEST_F(DesktopDataTest, DesktopEntryPassesTheValidator)
{
    if (!HasTool("desktop-file-validate")) {
        GTEST_SKIP() << "desktop-file-validate is missing: the desktop entry is not validated";
    }
    const CommandResult run = RunWithErrors({"desktop-file-validate", kDesktopEntry});
    EXPECT_TRUE(run.Succeeded());
    // The validator must both succeed and print nothing, so warnings fail too.
    EXPECT_EQ(run.output, "");
}

TEST_F(DesktopDataTest, MetainfoEntryAndMimePackageAgree)
{
    const std::string metainfo = ReadWholeFile(kMetainfo);
    const std::string entry = ReadWholeFile(kDesktopEntry);
    EXPECT_EQ(Matches(metainfo, "<id>([^<]*)</id>"), std::set<std::string>{"io.github.sylvoseer"});
    EXPECT_EQ(Matches(metainfo, R"(<launchable type="desktop-id">([^<]*)<)"),
              std::set<std::string>{"io.github.sylvoseer.desktop"});

    const std::set<std::string> types =
        Matches(ReadWholeFile(kData + "desktop/sylvoseer.xml"), R"re(<mime-type type="([^"]*)")re");
    // The MIME package must define exactly two document types.
    EXPECT_EQ(types.size(), 2u);
    EXPECT_EQ(Matches(metainfo, "<mediatype>([^<]*)</mediatype>"), types);
    // This picks every "type/subtype;" from the desktop entry, so its MimeType list must name
    // exactly those two types.
    EXPECT_EQ(Matches(entry, R"(([a-z-]+/[a-z-]+);)"), types);
    // Both programs must be listed as binaries.
    EXPECT_EQ(Matches(metainfo, "<binary>([^<]*)</binary>"),
              (std::set<std::string>{"sylvoseer", "sylvoseer-cli"}));
}

TEST_F(DesktopDataTest, EveryStatedVersionIsTheProjectsVersion)
{
    // The version is read from the project() call, and exactly one match is required.
    const std::set<std::string> project =
        Matches(ReadWholeFile(std::string(SYLVOSEER_SOURCE_DIR) + "/CMakeLists.txt"),
                R"(project\(sylvoseer VERSION ([0-9.]+))");
    ASSERT_EQ(project.size(), 1u);
    const std::string version = *project.begin();

    const std::string metainfo = ReadWholeFile(kMetainfo);
    std::smatch newest;  // releases are listed newest first
    ASSERT_TRUE(
        std::regex_search(metainfo, newest, std::regex(R"re(<release version="([^"]*)")re")));
    EXPECT_EQ(newest[1], version) << "the newest release of the AppStream data";

    for (const char* page : {"man/sylvoseer.1", "man/sylvoseer-cli.1"}) {
        // The man page's .TH line must carry "sylvoseer <version>" in quotes, and no other
        // version.
        EXPECT_EQ(Matches(ReadWholeFile(kData + page), R"re(\n\.TH [^\n]*"sylvoseer ([^"]*)")re"),
                  std::set<std::string>{version})
            << page;
    }
    const std::string changelog = ReadWholeFile(kData + "debian/changelog");
    // rfind from position 0 acts as a starts-with check, so the changelog's first entry must be
    // this version.
    EXPECT_EQ(changelog.rfind("sylvoseer (" + version + ") ", 0), 0u) << changelog;
}

}  // namespace
