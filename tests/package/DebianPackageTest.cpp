// The Debian package, built by CPack from this build tree once for all the cases below: it holds
// exactly the files an installation needs, its control fields name what the program needs, the
// user timer names the installed tool, documents are compressed reproducibly, and lintian
// (where installed) finds nothing to complain about.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "PackageTools.h"

namespace fs = std::filesystem;

namespace {

// The package is built under the binary tree, so a run never writes into the source tree.
const fs::path kSource = SYLVOSEER_SOURCE_DIR;
const fs::path kWork = fs::path(SYLVOSEER_BINARY_DIR) / "package-test";
// The package is unpacked here once, for the cases that read installed files.
const fs::path kUnpacked = kWork / "root";

// The files every package holds, apart from the program's data folders.
const char* const kFixedFiles[] = {
    "usr/bin/sylvoseer",
    "usr/bin/sylvoseer-cli",
    "usr/share/applications/io.github.sylvoseer.desktop",
    "usr/share/metainfo/io.github.sylvoseer.metainfo.xml",
    "usr/share/mime/packages/sylvoseer.xml",
    "usr/share/systemd/user/sylvoseer-grow.service",
    "usr/share/systemd/user/sylvoseer-grow.timer",
    "usr/share/bash-completion/completions/sylvoseer-cli",
    "usr/share/zsh/vendor-completions/_sylvoseer-cli",
    "usr/share/man/man1/sylvoseer.1.gz",
    "usr/share/man/man1/sylvoseer-cli.1.gz",
    "usr/share/man/ja/man1/sylvoseer.1.gz",
    "usr/share/man/ja/man1/sylvoseer-cli.1.gz",
    "usr/share/locale/en/LC_MESSAGES/sylvoseer.mo",
    "usr/share/locale/ja/LC_MESSAGES/sylvoseer.mo",
    "usr/share/doc/sylvoseer/copyright",
    "usr/share/doc/sylvoseer/changelog.gz",
};

// The data folders go to usr/share/sylvoseer whole; the icons also into the hicolor theme, the
// program's own icon as an application icon, the document icons as MIME type icons.
std::set<std::string> ExpectedFiles()
{
    std::set<std::string> files(std::begin(kFixedFiles), std::end(kFixedFiles));
    // A data folder missing from the source is skipped, so the expected set follows what the
    // source actually holds.
    for (const char* folder : {"skin", "imga", "icons", "trees"}) {
        if (!fs::is_directory(kSource / "data" / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(kSource / "data" / folder)) {
            if (entry.is_regular_file()) {
                // The path is relative to data, so data/trees/a/b.ki becomes
                // usr/share/sylvoseer/trees/a/b.ki.
                const fs::path relative = fs::relative(entry.path(), kSource / "data");
                files.insert("usr/share/sylvoseer/" + relative.string());
            }
        }
    }
    // Each icon also lands in the hicolor theme. The folder under icons names the size, and the
    // stem chooses apps or mimetypes, so icons/<size>/sylvoseer.png goes to
    // usr/share/icons/hicolor/<size>/apps/sylvoseer.png.
    for (const auto& size : fs::directory_iterator(kSource / "data" / "icons")) {
        for (const auto& icon : fs::directory_iterator(size.path())) {
            const std::string name = icon.path().filename().string();
            const bool application = icon.path().stem() == "sylvoseer";
            files.insert("usr/share/icons/hicolor/" + size.path().filename().string() +
                         (application ? "/apps/" : "/mimetypes/") + name);
        }
    }
    return files;
}

class DebianPackageTest : public ::testing::Test {
protected:
    // This runs once for the suite. It records problems in statics instead of asserting, because
    // SetUp turns them into a skip or a failure for each case.
    static void SetUpTestSuite()
    {
        if (!HasTool("dpkg-deb")) {
            skipReason = "dpkg-deb is missing: the Debian package is not built or checked";
            return;
        }
        // The work folder is emptied first, so a .deb left by an earlier run is never picked up as
        // this build's.
        fs::remove_all(kWork);
        fs::create_directories(kWork);
        const CommandResult build =
            RunWithErrors({"cpack", "-G", "DEB", "-B", kWork.string(), "--config",
                           std::string(SYLVOSEER_BINARY_DIR) + "/CPackConfig.cmake"});
        buildOutput = build.output;
        for (const auto& entry : fs::directory_iterator(kWork)) {
            // A .deb is taken only when cpack succeeded; otherwise package stays empty and SetUp
            // fails every case with cpack's output.
            if (build.Succeeded() && entry.path().extension() == ".deb") {
                package = entry.path().string();
            }
        }
        if (!package.empty()) {
            // The extraction's result is not checked here; a failed extraction shows up when a
            // case reads a missing file.
            RunWithErrors({"dpkg-deb", "-x", package, kUnpacked.string()});
        }
    }

    void SetUp() override
    {
        if (!skipReason.empty()) {
            GTEST_SKIP() << skipReason;
        }
        // This fails each case on its own, so every case shows cpack's output instead of a bare
        // error.
        ASSERT_FALSE(package.empty()) << "cpack made no package:\n" << buildOutput;
    }

    // Returns the field's value as dpkg-deb prints it, with its trailing newline, which is why the
    // checks compare against strings ending in "\n".
    static std::string Field(const std::string& name)
    {
        const CommandResult run = RunWithErrors({"dpkg-deb", "-f", package, name});
        EXPECT_TRUE(run.Succeeded()) << run.output;
        return run.output;
    }

    // These are static inline so that SetUpTestSuite's results are shared by every case in the
    // suite.
    static inline std::string skipReason;
    static inline std::string buildOutput;
    static inline std::string package;
};

TEST_F(DebianPackageTest, HoldsExactlyTheExpectedFiles)
{
    const CommandResult listing = RunWithErrors({"dpkg-deb", "-c", package});
    ASSERT_TRUE(listing.Succeeded()) << listing.output;
    std::set<std::string> files;
    for (const std::string& line : Lines(listing.output)) {
        // dpkg-deb -c lists entries in tar's long format. Regular files begin with '-', and the
        // path follows " ./", so substr(path + 3) leaves the path relative to the root;
        // directories and links are left out.
        const std::size_t path = line.find(" ./");
        if (line[0] == '-' && path != std::string::npos) {
            files.insert(line.substr(path + 3));
        }
    }
    const std::set<std::string> expected = ExpectedFiles();
    // Both directions are checked, so every extra file and every missing file is reported by name.
    for (const std::string& file : files) {
        EXPECT_EQ(expected.count(file), 1u) << "unexpected in the package: " << file;
    }
    for (const std::string& file : expected) {
        EXPECT_EQ(files.count(file), 1u) << "missing from the package: " << file;
    }
}

TEST_F(DebianPackageTest, ControlFieldsNameWhatTheProgramNeeds)
{
    EXPECT_EQ(Field("Package"), "sylvoseer\n");
    EXPECT_EQ(Field("Section"), "graphics\n");
    EXPECT_EQ(Field("Priority"), "optional\n");
    // The Maintainer value must be one line of the form "name <user@host>".
    EXPECT_TRUE(std::regex_match(Field("Maintainer"), std::regex("[^<>\n]+ <[^@ ]+@[^@ ]+>\n")));

    // The font is named by hand, the libraries are found in the programs by dpkg-shlibdeps.
    const std::string depends = Field("Depends");
    for (const char* needed : {"fonts-ipafont-gothic", "qt6-qpa-plugins", "procps",
                               "libqt6widgets6", "libpng16-16", "libjpeg62-turbo", "libx11-6"}) {
        EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
    }

    const std::string description = Field("Description");
    EXPECT_NE(description.find("tiled desktop wallpaper"), std::string::npos) << description;
    // The description must carry both the English and the Japanese text.
    EXPECT_NE(description.find("壁紙"), std::string::npos) << description;
}

TEST_F(DebianPackageTest, UserTimerRunsTheInstalledTool)
{
    const std::string service =
        ReadWholeFile((kUnpacked / "usr/share/systemd/user/sylvoseer-grow.service").string());
    // The leading newline makes ExecStart start a line, and the trailing space requires arguments
    // after the subcommand.
    EXPECT_NE(service.find("\nExecStart=/usr/bin/sylvoseer-cli tick "), std::string::npos);
    EXPECT_NE(service.find("\nExecStart=/usr/bin/sylvoseer-cli wallpaper "), std::string::npos);
}

TEST_F(DebianPackageTest, DocumentsAreCompressedWithoutNameOrTime)
{
    for (const char* document :
         {"usr/share/man/man1/sylvoseer.1.gz", "usr/share/man/man1/sylvoseer-cli.1.gz",
          "usr/share/man/ja/man1/sylvoseer.1.gz", "usr/share/man/ja/man1/sylvoseer-cli.1.gz",
          "usr/share/doc/sylvoseer/changelog.gz"}) {
        const std::string bytes = ReadWholeFile((kUnpacked / document).string());
        // A gzip header is ten bytes, so this guards the indexing below.
        ASSERT_GT(bytes.size(), 10u) << document;
        EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << document;
        // Byte 3 holds the gzip flags, and 0x08 is the flag for a stored original file name.
        EXPECT_EQ(bytes[3] & 0x08, 0) << document << ": a file name is stored";
        // Bytes 4 to 7 hold the modification time, and all zeros means no time is stored.
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << document << ": a time is stored";
    }
}

TEST_F(DebianPackageTest, LintianFindsNoErrorOrWarning)
{
    if (!HasTool("lintian")) {
        GTEST_SKIP() << "lintian is missing: the package is not linted";
    }
    const CommandResult run = RunWithErrors({"lintian", "--tag-display-limit", "0", package});
    for (const std::string& line : Lines(run.output)) {
        // Only lines tagged "E: " or "W: " fail the case; other lintian lines pass, and the exit
        // status is not checked.
        EXPECT_FALSE(line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) << line;
    }
}

}  // namespace
