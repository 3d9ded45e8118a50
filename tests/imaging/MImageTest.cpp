/*
 * Checks the image buffer layout. SetSize pads rows of three bytes per pixel to a multiple of
 * four, holds stride times height bytes, and leaves no pixels for a non-positive size.
 * FillBmpHeaders must then describe a 24-bit BMP whose pixels follow 54 header bytes.
 */
#include "imaging/MImage.h"

#include <gtest/gtest.h>

#include <cstring>

struct StrideCase {
    int width;
    int stride;
};

class StrideTest : public ::testing::TestWithParam<StrideCase> {};

TEST_P(StrideTest, RoundsThreeBytesPerPixelUpToFour)
{
    MImage image;
    image.SetSize(GetParam().width, 3);
    EXPECT_EQ(image.stride, GetParam().stride);
    EXPECT_EQ(image.pixels.length, GetParam().stride * 3);
}

// Width 5 needs 15 bytes, rounded up to 16; width 4 needs exactly 12.
INSTANTIATE_TEST_SUITE_P(Widths, StrideTest,
                         ::testing::Values(StrideCase{1, 4}, StrideCase{4, 12}, StrideCase{5, 16},
                                           StrideCase{600, 1800}));

// Free on an empty buffer and a zero or negative size must leave length 0 without failing.
TEST(MBytesTest, EmptyBufferOwnsNothing)
{
    MBytes bytes;
    bytes.Free();
    EXPECT_EQ(bytes.length, 0);
    bytes.Allocate(0);
    EXPECT_EQ(bytes.length, 0);
    bytes.Allocate(-5);
    EXPECT_EQ(bytes.length, 0);
    bytes.AllocateFilled(3, 7);
    ASSERT_EQ(bytes.length, 3);
    EXPECT_EQ(bytes.data[2], 7);
}

TEST(MImageTest, NonPositiveSizeLeavesNoPixels)
{
    MImage image;
    image.SetSize(0, 10);
    EXPECT_EQ(image.pixels.length, 0);
    image.SetSize(10, -1);
    EXPECT_EQ(image.pixels.length, 0);
}

TEST(MImageTest, FilledImageWithHeadersIsAValidBmpLayout)
{
    MImage image;
    image.SetSizeFilled(5, 3, 0);
    image.FillBmpHeaders();
    // The headers are packed as on disk: each field is read into a value, since the comparison
    // takes its arguments by reference and a reference to a misaligned field is undefined.
    const BmpFileHeader& file = image.fileHeader;
    const BmpInfoHeader& info = image.info.header;
    EXPECT_EQ(std::uint16_t{file.type}, 0x4D42);
    // Each of the 3 rows takes 16 bytes, so 48 pixel bytes plus the 54 header bytes.
    EXPECT_EQ(std::uint32_t{file.fileSize}, 16u * 3 + 54);
    EXPECT_EQ(std::uint32_t{file.pixelOffset}, 54u);
    EXPECT_EQ(std::uint32_t{info.biSize}, 40u);
    EXPECT_EQ(std::int32_t{info.biWidth}, 5);
    EXPECT_EQ(std::int32_t{info.biHeight}, 3);
    EXPECT_EQ(std::uint16_t{info.biPlanes}, 1);
    EXPECT_EQ(std::uint16_t{info.biBitCount}, 24);
    EXPECT_EQ(std::uint32_t{info.biSizeImage}, 48u);
    for (std::uint8_t b : image.pixels) {
        EXPECT_EQ(b, 0);
    }
}

TEST(MImageTest, PixelOffsetCountsRowsFromTheTop)
{
    MImage image;
    image.SetSize(5, 3);
    EXPECT_EQ(image.PixelOffset(0, 2), 0);
    // Rows are stored bottom-up: row 0 is the last of three 16-byte rows, starting at 32, and
    // column 1 lies 3 bytes into it, giving 35; row 2 starts at 0.
    EXPECT_EQ(image.PixelOffset(1, 0), 2 * 16 + 3);
}
