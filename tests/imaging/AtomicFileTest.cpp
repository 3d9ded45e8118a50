#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>

#include "imaging/AtomicFile.h"
#include "support/TestPlatform.h"

class AtomicFileTest : public TestPlatform {
protected:
    long FilesInTempDir() const
    {
        return std::distance(std::filesystem::directory_iterator(tempDir), {});
    }
};

TEST_F(AtomicFileTest, CommitReplacesTargetWhole)
{
    const std::string target = TempPath("data.bin");
    WriteWholeFile(target, "old contents");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.IsOpen());
        std::fputs("new", file.Stream());
        // Before Commit the old file is still there, beside the temporary one.
        EXPECT_EQ(ReadWholeFile(target), "old contents");
        EXPECT_EQ(FilesInTempDir(), 2);
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(FilesInTempDir(), 1);
}

TEST_F(AtomicFileTest, WithoutCommitTheTargetStaysAndTheTemporaryGoes)
{
    const std::string target = TempPath("data.bin");
    WriteWholeFile(target, "old");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.IsOpen());
        std::fputs("half written", file.Stream());
    }
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesInTempDir(), 1);
}

TEST_F(AtomicFileTest, MissingFolderCannotOpenOrCommit)
{
    AtomicFile file(TempPath("missing/data.bin"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Stream(), nullptr);
    EXPECT_FALSE(file.Commit());
}

TEST_F(AtomicFileTest, KeepsPermissionsOfTheReplacedFile)
{
    const std::string target = TempPath("mode.bin");
    WriteWholeFile(target, "x");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    AtomicFile file(target);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Commit());
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}
