// Composing random planes gives, byte for byte, what the plain per-byte formula gives: for every
// pixel and channel background * mask / 255 (truncated) plus the tree byte, clamped to 255, and
// zeros in the row fill. Widths around the chunk size and strides with fill are covered.
#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "canvas/MCanvas.h"
#include "support/TestPlatform.h"

namespace {

// The formula written out directly, one byte at a time.
std::vector<std::uint8_t> ReferenceCompose(const MCanvas& canvas)
{
    const MImage& back = canvas.backgroundLayer;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(back.pixels.length), 0);
    for (int row = 0; row < back.height; ++row) {
        for (int x = 0; x < back.width; ++x) {
            const int coverage = canvas.coverMask.data[row * back.width + x];
            for (int c = 0; c < 3; ++c) {
                const int i = row * back.stride + 3 * x + c;
                const int value =
                    back.pixels.data[i] * coverage / 255 + canvas.treeLayer.pixels.data[i];
                out[i] = static_cast<std::uint8_t>(std::min(value, 255));
            }
        }
    }
    return out;
}

void FillRandom(std::mt19937& random, std::uint8_t* begin, std::uint8_t* end)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::generate(begin, end, [&] { return static_cast<std::uint8_t>(byte(random)); });
}

std::vector<std::uint8_t> Bytes(const MImage& image)
{
    return {image.pixels.begin(), image.pixels.end()};
}

class ComposeCanvasTest : public TestPlatform,
                          public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // A canvas of the given size with random background and tree layer (sums over 255 included,
    // so the clamp is exercised). The mask comes in bands of 64 pixels, shifting by one band per
    // row: all 255, all 0, or a mix favouring 0 and 255 as drawn canvases do.
    void MakeRandomCanvas(int w, int h, std::uint32_t seed)
    {
        canvas.CreateCanvas(nullptr, w, h, 0, 0, MImage{}, 0);
        // Random background bytes are a picture's: a solid background is composed from its colour.
        canvas.backgroundImageFlag = 1;
        std::mt19937 random(seed);
        FillRandom(random, canvas.backgroundLayer.pixels.begin(),
                   canvas.backgroundLayer.pixels.end());
        FillRandom(random, canvas.treeLayer.pixels.begin(), canvas.treeLayer.pixels.end());
        FillRandom(random, canvas.coverMask.begin(), canvas.coverMask.end());
        std::uniform_int_distribution<int> kind(0, 3);
        for (int row = 0; row < h; ++row) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t& m = canvas.coverMask.data[row * w + x];
                const int band = (x / 64 + row) % 3;
                const int k = band == 2 ? kind(random) : band;
                m = k == 0 ? 255 : k == 1 ? 0 : m;
            }
        }
    }

    MCanvas canvas;
};

TEST_P(ComposeCanvasTest, MatchesThePlainFormula)
{
    const auto [w, h] = GetParam();
    MakeRandomCanvas(w, h, static_cast<std::uint32_t>(w * 1000 + h));
    MImage out;
    canvas.ComposeCanvas(out);
    EXPECT_EQ(out.width, w);
    EXPECT_EQ(out.height, h);
    EXPECT_EQ(out.stride, canvas.backgroundLayer.stride);
    EXPECT_EQ(Bytes(out), ReferenceCompose(canvas));
}

// An output that already has the size keeps no stale byte, the row fill included.
TEST_P(ComposeCanvasTest, ReusedOutputIsOverwrittenWhole)
{
    const auto [w, h] = GetParam();
    MakeRandomCanvas(w, h, 7);
    MImage out;
    out.SetSizeFilled(w, h, 0xAB);
    canvas.ComposeCanvas(out);
    EXPECT_EQ(Bytes(out), ReferenceCompose(canvas));
}

// Composed over the background plane itself, the plane becomes the same picture.
TEST_P(ComposeCanvasTest, BackgroundPlaneCanBeTheOutput)
{
    const auto [w, h] = GetParam();
    MakeRandomCanvas(w, h, 11);
    const std::vector<std::uint8_t> expected = ReferenceCompose(canvas);
    canvas.ComposeCanvas(canvas.backgroundLayer);
    EXPECT_EQ(Bytes(canvas.backgroundLayer), expected);
}

// A solid background gives the same picture from its colour alone as from its filled plane.
TEST_P(ComposeCanvasTest, SolidBackgroundNeedsNoPlane)
{
    const auto [w, h] = GetParam();
    MakeRandomCanvas(w, h, 13);
    canvas.RebuildBackground(nullptr, w, h, 0x00C08040, 0, MImage{}, 0);
    const std::vector<std::uint8_t> expected = ReferenceCompose(canvas);
    canvas.backgroundLayer = MImage{};
    MImage out;
    canvas.ComposeCanvas(out);
    EXPECT_EQ(out.width, w);
    EXPECT_EQ(Bytes(out), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComposeCanvasTest,
                         ::testing::Values(std::tuple{1, 1}, std::tuple{5, 3}, std::tuple{63, 2},
                                           std::tuple{64, 3}, std::tuple{65, 4}, std::tuple{130, 5},
                                           std::tuple{257, 3}));

class ComposeOutputTest : public TestPlatform {};

TEST_F(ComposeOutputTest, AnImageOfAnotherSizeIsResized)
{
    MCanvas canvas;
    canvas.CreateCanvas(nullptr, 70, 2, 0x00102030, 0, MImage{}, 0);
    MImage out;
    out.SetSizeFilled(3, 9, 0xCD);
    canvas.ComposeCanvas(out);
    EXPECT_EQ(out.width, 70);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(Bytes(out), Bytes(canvas.backgroundLayer));
}

// Planes that do not agree compose to zeros, also over an output holding other bytes.
TEST_F(ComposeOutputTest, DisagreeingPlanesComposeToZeros)
{
    MCanvas canvas;
    canvas.CreateCanvas(nullptr, 6, 2, 0x00102030, 0, MImage{}, 0);
    canvas.coverMask.Allocate(5);
    MImage out;
    out.SetSizeFilled(6, 2, 0xEF);
    canvas.ComposeCanvas(out);
    EXPECT_EQ(Bytes(out),
              std::vector<std::uint8_t>(static_cast<std::size_t>(out.pixels.length), 0));
}

}  // namespace
