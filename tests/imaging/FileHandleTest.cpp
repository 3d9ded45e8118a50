/*
 * Checks that OpenFileToRead gives a readable stream only for a regular file. For a named pipe, a
 * folder, a device file or a missing path it gives a handle that tests false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imaging/FileHandle.h"
#include "support/NamedPipe.h"
#include "support/TestPlatform.h"

class FileHandleTest : public TestPlatform {};

TEST_F(FileHandleTest, RegularFileOpensForReading)
{
    WriteWholeFile(TempPath("tree.ki"), "contents");
    const FileHandle file = OpenFileToRead(TempPath("tree.ki"));
    ASSERT_TRUE(file);
    // Nine zeroed bytes, so the eight that are read still end in a terminator for the string
    // comparison.
    char read[9] = {};
    EXPECT_EQ(std::fread(read, 1, 8, file.get()), 8u);
    EXPECT_STREQ(read, "contents");
}

TEST_F(FileHandleTest, NamedPipeIsRefusedWithoutReadingFromIt)
{
    const std::string bytes(20000, 'x');
    NamedPipe pipe(TempPath("pipe.png"), bytes);
    EXPECT_FALSE(OpenFileToRead(TempPath("pipe.png")));
    // All the bytes still wait in the pipe, so refusing the pipe consumed none of them.
    EXPECT_EQ(pipe.Waiting(), bytes);
}

TEST_F(FileHandleTest, FoldersDevicesAndMissingFilesAreRefused)
{
    std::filesystem::create_directory(tempDir / "folder");
    for (const std::string& path : {TempPath("folder"), std::string("/dev/zero"),
                                    std::string("/dev/null"), TempPath("missing.ki")}) {
        EXPECT_FALSE(OpenFileToRead(path)) << path;
    }
}
