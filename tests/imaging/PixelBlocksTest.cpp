// Enlarging a picture by whole blocks of pixels: every pixel copied zoom x zoom times, headers
// filled, row fill zero.
#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/MImage.h"
#include "imaging/PixelBlocks.h"

namespace {

// A picture whose every pixel differs from its neighbours; its width leaves row fill.
MImage Picture()
{
    MImage picture;
    picture.SetSizeFilled(3, 2, 0);
    picture.FillBmpHeaders();
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            std::uint8_t* p = picture.pixels.begin() + picture.PixelOffset(x, y);
            // Each channel mixes x and y differently; for example pixel (2,1) gets 21, 102, 201.
            // So a block copied from the wrong source pixel shows up as a mismatch.
            p[0] = static_cast<std::uint8_t>(10 * x + y);
            p[1] = static_cast<std::uint8_t>(100 + x);
            p[2] = static_cast<std::uint8_t>(200 + y);
        }
    }
    return picture;
}

}  // namespace

class PixelBlocks : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(PixelBlocks, EveryPixelBecomesABlock)
{
    const std::int32_t zoom = GetParam();
    // A zoom below 1 is expected to act as 1, so the -1 case must give an unchanged copy.
    const std::int32_t blocks = std::max(zoom, 1);
    const MImage picture = Picture();
    MImage out;
    ASSERT_EQ(EnlargeByBlocks(picture, zoom, out), 0);
    ASSERT_EQ(out.width, 3 * blocks);
    ASSERT_EQ(out.height, 2 * blocks);
    EXPECT_EQ(std::int32_t{out.info.header.biWidth}, out.width);
    EXPECT_EQ(std::int32_t{out.info.header.biHeight}, out.height);
    for (std::int32_t y = 0; y < out.height; ++y) {
        for (std::int32_t x = 0; x < out.width; ++x) {
            const std::uint8_t* got = out.pixels.begin() + out.PixelOffset(x, y);
            const std::uint8_t* want =
                picture.pixels.begin() + picture.PixelOffset(x / blocks, y / blocks);
            EXPECT_TRUE(std::equal(got, got + 3, want)) << zoom << ": " << x << ", " << y;
        }
        const std::uint8_t* row = out.pixels.begin() + static_cast<std::int64_t>(y) * out.stride;
        // Bytes from 3 × width up to the stride are row fill and must all be zero.
        EXPECT_TRUE(std::all_of(row + 3 * out.width, row + out.stride, [](std::uint8_t b) {
            return b == 0;
        })) << "row fill is zero";
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, PixelBlocks, ::testing::Values(-1, 1, 2, 3, 4));

TEST(PixelBlocksLimit, APictureTooLargeForItsSizesIsRefused)
{
    MImage picture;
    // 2^20 pixels wide at zoom 2^11 would be 2^31 pixels wide, past the int32 range, so the
    // enlargement is refused and out stays empty.
    picture.SetSizeFilled(1 << 20, 1, 0);
    MImage out;
    EXPECT_EQ(EnlargeByBlocks(picture, 1 << 11, out), -1);
    EXPECT_EQ(out.width, 0);
}
