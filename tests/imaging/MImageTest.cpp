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

INSTANTIATE_TEST_SUITE_P(Widths, StrideTest,
                         ::testing::Values(StrideCase{1, 4}, StrideCase{4, 12}, StrideCase{5, 16},
                                           StrideCase{600, 1800}));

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
    EXPECT_EQ(image.fileHeader.type, 0x4D42);
    EXPECT_EQ(image.fileHeader.fileSize, 16u * 3 + 54);
    EXPECT_EQ(image.fileHeader.pixelOffset, 54u);
    EXPECT_EQ(image.info.header.biSize, 40u);
    EXPECT_EQ(image.info.header.biWidth, 5);
    EXPECT_EQ(image.info.header.biHeight, 3);
    EXPECT_EQ(image.info.header.biPlanes, 1);
    EXPECT_EQ(image.info.header.biBitCount, 24);
    EXPECT_EQ(image.info.header.biSizeImage, 48u);
    for (std::uint8_t b : image.pixels) {
        EXPECT_EQ(b, 0);
    }
}

TEST(MImageTest, PixelOffsetCountsRowsFromTheTop)
{
    MImage image;
    image.SetSize(5, 3);
    EXPECT_EQ(image.PixelOffset(0, 2), 0);
    EXPECT_EQ(image.PixelOffset(1, 0), 2 * 16 + 3);
}
