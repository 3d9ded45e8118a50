// The program folder of a portable copy stays its own folder; an installed copy gets a folder
// of the user's, with the installed data linked into it.
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/linux/UserProgramFolder.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;

class UserProgramFolderTest : public TestPlatform {
protected:
    XdgFolders Folders() const { return {TempPath("data"), TempPath("config")}; }
};

TEST_F(UserProgramFolderTest, PortableCopyKeepsItsFolder)
{
    fs::create_directories(tempDir / "build" / "bin" / "skin");
    const std::string folder = TempPath("build/bin/");
    EXPECT_EQ(UserProgramFolder(folder, Folders()), folder);
    EXPECT_FALSE(fs::exists(TempPath("data")));
}

TEST_F(UserProgramFolderTest, InstalledCopyGetsTheUsersFolderWithTheDataLinked)
{
    for (const char* name : {"skin", "imga", "icons", "trees"}) {
        fs::create_directories(tempDir / "prefix" / "share" / "sylvoseer" / name);
    }
    WriteWholeFile(TempPath("prefix/share/sylvoseer/skin/skin.txt"), "FACE");
    fs::create_directories(tempDir / "prefix" / "bin");

    const std::string user = UserProgramFolder(TempPath("prefix/bin/"), Folders());
    EXPECT_EQ(user, TempPath("data/sylvoseer/"));
    EXPECT_EQ(ReadWholeFile(user + "skin/skin.txt"), "FACE");
    EXPECT_TRUE(fs::is_symlink(user + "imga"));
    EXPECT_TRUE(fs::is_directory(user + "icons"));
    EXPECT_TRUE(fs::is_symlink(user + "trees"));

    // A later start finds the folder made; the user's own replacement of a folder stays.
    fs::remove(user + "imga");
    fs::create_directory(user + "imga");
    EXPECT_EQ(UserProgramFolder(TempPath("prefix/bin/"), Folders()), user);
    EXPECT_FALSE(fs::is_symlink(user + "imga"));
    EXPECT_TRUE(fs::is_symlink(user + "skin"));
}

TEST_F(UserProgramFolderTest, UnusableUserFolderFallsBackToTheExecutablesFolder)
{
    fs::create_directories(tempDir / "prefix" / "share" / "sylvoseer" / "skin");
    fs::create_directories(tempDir / "prefix" / "bin");
    WriteWholeFile(TempPath("data"), "a file where the data folder should be");
    EXPECT_EQ(UserProgramFolder(TempPath("prefix/bin/"), Folders()), TempPath("prefix/bin/"));
}
