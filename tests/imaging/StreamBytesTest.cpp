/*
 * BytesLeft reports how many bytes remain from the current position of a stdio stream, or
 * std::nullopt when the stream has no known length. The tests check that the count starts from the
 * current position and that measuring does not move the stream.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>

#include "imaging/FileHandle.h"
#include "imaging/StreamBytes.h"
#include "support/TestPlatform.h"

class StreamBytesTest : public TestPlatform {};

TEST_F(StreamBytesTest, RegularFileCountsFromThePosition)
{
    const std::string path = TempPath("ten.bin");
    WriteWholeFile(path, "0123456789");
    const FileHandle file = OpenStream(path, "rb");
    ASSERT_TRUE(file);
    EXPECT_EQ(BytesLeft(file.get()), 10);
    ASSERT_EQ(std::fgetc(file.get()), '0');
    // After reading one byte, 10 - 1 = 9 remain.
    EXPECT_EQ(BytesLeft(file.get()), 9);
}

TEST_F(StreamBytesTest, MemoryStreamIsMeasuredAndKeepsItsPosition)
{
    std::string bytes = "abcdefgh";
    const FileHandle memory(fmemopen(bytes.data(), bytes.size(), "rb"));
    ASSERT_TRUE(memory);
    ASSERT_EQ(std::fgetc(memory.get()), 'a');
    ASSERT_EQ(std::fgetc(memory.get()), 'b');
    // Two of eight bytes read leaves 6, and the next read still gives 'c', so measuring restores
    // the position.
    EXPECT_EQ(BytesLeft(memory.get()), 6);
    EXPECT_EQ(std::fgetc(memory.get()), 'c');
}

TEST_F(StreamBytesTest, PipeHasNoKnownLength)
{
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe(ends.data()), 0);
    // Closing the write end before reading leaves a pipe holding three bytes that has no length to
    // measure.
    ASSERT_EQ(::write(ends[1], "xyz", 3), 3);
    ::close(ends[1]);
    const FileHandle pipe(::fdopen(ends[0], "rb"));
    ASSERT_TRUE(pipe);
    EXPECT_EQ(BytesLeft(pipe.get()), std::nullopt);
    // The pipe is still readable from its first byte after the failed measurement.
    EXPECT_EQ(std::fgetc(pipe.get()), 'x');
}
