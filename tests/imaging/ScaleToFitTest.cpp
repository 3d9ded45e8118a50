/*
 * Checks FitSize, which shrinks a width and height to fit a box while keeping their ratio, and
 * ScaleToFit, which averages blocks of pixels into the fitted size. Gray builds a source picture
 * from rows written top first, and Rows reads the result back the same way, so expected values can
 * be written as plain tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/MImage.h"
#include "imaging/ScaleToFit.h"

namespace {

// A gray picture from rows of values, written top row first.
MImage Gray(const std::vector<std::vector<int>>& rows)
{
    MImage image;
    // `rows` must not be empty, since its first row gives the width.
    image.SetSizeFilled(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* pixel = image.pixels.begin() + image.PixelOffset(x, y);
            pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(rows[y][x]);
        }
    }
    return image;
}

std::vector<std::vector<int>> Rows(const MImage& image)
{
    std::vector<std::vector<int>> rows(image.height, std::vector<int>(image.width));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Only the first byte of each pixel is read, which is enough for gray pictures.
            rows[y][x] = image.pixels.begin()[image.PixelOffset(x, y)];
        }
    }
    return rows;
}

struct FitCase {
    int w, h, maxWidth, maxHeight, fitWidth, fitHeight;
};

class FitSizeTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitSizeTest, KeepsTheProportionsWithinTheBox)
{
    const FitCase c = GetParam();
    int w = 0;
    int h = 0;
    // 1920x1080 into a 960-wide box halves both sides, giving 960x540. 4000x2 into 100x100 would
    // give a height of 0.05; the expected result is 1.
    FitSize(c.w, c.h, c.maxWidth, c.maxHeight, w, h);
    EXPECT_EQ(w, c.fitWidth);
    EXPECT_EQ(h, c.fitHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FitSizeTest,
                         ::testing::Values(FitCase{1920, 1080, 960, 10000, 960, 540},
                                           FitCase{1920, 1080, 10000, 270, 480, 270},
                                           FitCase{600, 500, 800, 800, 600, 500},
                                           FitCase{4000, 2, 100, 100, 100, 1}));

}  // namespace

TEST(ScaleToFitTest, EachPixelIsTheRoundedAverageOfItsBlock)
{
    // A 4x2 picture fitted to 2x2 becomes 2x1, so each output pixel averages a 2x2 block: (0 + 10
    // + 20 + 31) / 4 = 15.25 gives 15, and (200 + 200 + 100 + 0) / 4 gives 125.
    const MImage source = Gray({
        {0, 10, 200, 200},
        {20, 31, 100, 0},
    });
    MImage out;
    ASSERT_EQ(ScaleToFit(source, 2, 2, out), 0);
    EXPECT_EQ(Rows(out), (std::vector<std::vector<int>>{{15, 125}}));
    // The header width must follow the new size.
    EXPECT_EQ(out.info.header.biWidth, 2);
}

TEST(ScaleToFitTest, APictureThatFitsIsCopied)
{
    const MImage source = Gray({{1, 2, 3}, {4, 5, 6}});
    MImage out;
    ASSERT_EQ(ScaleToFit(source, 3, 2, out), 0);
    EXPECT_EQ(Rows(out), Rows(source));
}

TEST(ScaleToFitTest, NoPicturesOrNoRoomIsRefused)
{
    MImage out;
    // An empty source and a zero-width box both give -1, and `out` stays empty.
    EXPECT_EQ(ScaleToFit(MImage(), 10, 10, out), -1);
    EXPECT_EQ(ScaleToFit(Gray({{1}}), 0, 10, out), -1);
    EXPECT_EQ(out.width, 0);
}
