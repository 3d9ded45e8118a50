#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "../../bench/StampPartReference.h"
#include "engine/StampGeometry.h"
#include "engine/StampPart.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "imaging/Random.h"
#include "parts/MPartImage.h"
#include "support/TestPlatform.h"

namespace {

struct Pixel {
    int b, g, r, a;
};

// A part whose pixel (column, screen row from the top) comes from `paint`; no shifts, no jitter.
MPartImage MakePart(int w, int h, int rootX, int rootY, const std::function<Pixel(int, int)>& paint)
{
    MPartImage part;
    part.image.SetSizeFilled(w, h, 0);
    part.mask.AllocateFilled(w * h, 0);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const Pixel p = paint(col, row);
            std::uint8_t* px = part.image.pixels.begin() + part.image.PixelOffset(col, row);
            px[0] = static_cast<std::uint8_t>(p.b);
            px[1] = static_cast<std::uint8_t>(p.g);
            px[2] = static_cast<std::uint8_t>(p.r);
            part.mask.data[static_cast<std::size_t>(h - 1 - row) * w + col] =
                static_cast<std::uint8_t>(p.a);
        }
    }
    part.rootX = rootX;
    part.rootY = rootY;
    part.brightJitter = part.hueJitter = part.satJitter = 0;
    return part;
}

Pixel Distinct(int col, int row)
{
    return Pixel{20 + 30 * col, 40 + 25 * row, 200 - 10 * col - 7 * row, 255};
}

struct Target {
    Target(int w, int h)
    {
        image.SetSizeFilled(w, h, 17);
        mask.AllocateFilled(w * h, 255);
    }
    const std::uint8_t* At(int col, int row) const
    {
        return image.pixels.begin() + image.PixelOffset(col, row);
    }
    int MaskAt(int col, int row) const
    {
        return mask.data[static_cast<std::size_t>(image.height - 1 - row) * image.width + col];
    }
    bool Untouched(int col, int row) const
    {
        const std::uint8_t* px = At(col, row);
        return px[0] == 17 && px[1] == 17 && px[2] == 17 && MaskAt(col, row) == 255;
    }
    MImage image;
    MBytes mask;
};

// The colour an opaque pixel takes with no shift: the round trip through the colour space.
Rgb RoundTrip(const Pixel& p)
{
    const Yhs yhs = RgbToYhs(p.r, p.g, p.b);
    return YhsToRgb(yhs.Y, yhs.hue, yhs.chroma);
}

void ExpectCopied(const Target& t, int col, int row, const Pixel& source)
{
    const Rgb expected = RoundTrip(source);
    const std::uint8_t* px = t.At(col, row);
    EXPECT_EQ(px[0], expected.b) << col << "," << row;
    EXPECT_EQ(px[1], expected.g) << col << "," << row;
    EXPECT_EQ(px[2], expected.r) << col << "," << row;
    EXPECT_EQ(t.MaskAt(col, row), 0) << col << "," << row;
}

class StampPartTest : public TestPlatform {};

TEST(ColourSpaceTest, PureRedRoundTripsWithinTwoUnits)
{
    const Yhs yhs = RgbToYhs(255, 0, 0);
    EXPECT_EQ(yhs.Y, 76);
    EXPECT_DOUBLE_EQ(yhs.chroma, std::sqrt(179.0 * 179.0 + 76.0 * 76.0));
    EXPECT_GT(yhs.hue, 127.5);
    const Rgb back = YhsToRgb(yhs.Y, yhs.hue, yhs.chroma);
    EXPECT_NEAR(back.r, 255, 2);
    EXPECT_NEAR(back.g, 0, 2);
    EXPECT_NEAR(back.b, 0, 2);
}

TEST(ColourSpaceTest, LuminanceSumsBlueRedGreenInThatOrder)
{
    // Summed as 0.1 B + 0.3 R + 0.6 G this is 43.00000000000001; summed red first it is 42.99...
    EXPECT_EQ(RgbToYhs(1, 57, 85).Y, 43);
    EXPECT_EQ(RgbToYhs(0, 0, 0).Y, 0);
}

TEST(ColourSpaceTest, ConvertedChannelsAreClamped)
{
    const Rgb out = YhsToRgb(250, 0.0, 255.0);  // far past the colour circle's edge
    for (const int v : {out.r, out.g, out.b}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 255);
    }
}

// Round trips whose last unit depends on the rounding points: db is held as a 32-bit float (kept
// as a double, blue 39 would come back as 38), dr stays a double (as a float, green 4 would come
// back as 5), and a hue just past 255 is brought back to just above 0 (left at 255.0001, red
// would come back as 100). Values worked out from the formulas with a separate double/float model.
struct RoundTripCase {
    int r, g, b;
    int Y;
    double hue;
    int backR, backG, backB;
};

class ColourRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ColourRoundTrip, KeepsTheRoundingPoints)
{
    const RoundTripCase& c = GetParam();
    const Yhs yhs = RgbToYhs(c.r, c.g, c.b);
    EXPECT_EQ(yhs.Y, c.Y);
    EXPECT_DOUBLE_EQ(yhs.hue, c.hue);
    const Rgb back = YhsToRgb(yhs.Y, yhs.hue, yhs.chroma);
    EXPECT_EQ((std::array{back.r, back.g, back.b}), (std::array{c.backR, c.backG, c.backB}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourRoundTrip,
    ::testing::Values(RoundTripCase{0, 0, 39, 3, 124.12575095229604, 0, 0, 39},
                      RoundTripCase{0, 5, 20, 5, 114.44190022072522, 0, 4, 20},
                      RoundTripCase{100, 110, 40, 100, 0.0001076947337708134, 99, 110, 40},
                      RoundTripCase{255, 0, 0, 76, 207.54538582567875, 254, 0, 0}));
class WrapHueTest : public ::testing::TestWithParam<std::tuple<double, double>> {};

TEST_P(WrapHueTest, MatchesRepeatedSteps)
{
    const auto [hue, expected] = GetParam();
    EXPECT_EQ(WrapHue(hue), expected);
}

// What stepping by 255 gives, for shifts far out of range.
double Stepped(double hue)
{
    while (hue < 0) {
        hue += 255;
    }
    while (hue > 255) {
        hue -= 255;
    }
    return hue;
}

INSTANTIATE_TEST_SUITE_P(
    Values, WrapHueTest,
    ::testing::Values(std::make_tuple(300.0, 45.0),  // hue 100 shifted by 200
                      std::make_tuple(-10.0, 245.0), std::make_tuple(0.0, 0.0),
                      std::make_tuple(255.0, 255.0), std::make_tuple(510.0, 255.0),
                      std::make_tuple(-255.0, 0.0), std::make_tuple(127.25, 127.25),
                      std::make_tuple(1e6 + 0.125, Stepped(1e6 + 0.125)),
                      std::make_tuple(-3e6 - 0.375, Stepped(-3e6 - 0.375)),
                      std::make_tuple(2147483647.0 + 17.5, Stepped(2147483647.0 + 17.5))));

TEST_F(StampPartTest, UnrotatedStampCopiesAllButTheRightColumnAndTopRow)
{
    const int w = 5, h = 4, rootX = 2, rootY = 3;
    const MPartImage part = MakePart(w, h, rootX, rootY, Distinct);
    const StampGeometry g = MakeStampGeometry(w, h, rootX, rootY, 0, 90);
    EXPECT_EQ(g.nw, w - 1);
    EXPECT_EQ(g.nh, h - 1);
    Target t(20, 20);
    const int x = 10, y = 12;
    ASSERT_EQ(StampPart(t.image, t.mask, part, x, y, 0, 90), 0);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int tx = x + col - rootX;
            const int ty = y + row - rootY;
            if (col == w - 1 || row == 0) {
                EXPECT_TRUE(t.Untouched(tx, ty)) << col << "," << row;
            } else {
                ExpectCopied(t, tx, ty, Distinct(col, row));
            }
        }
    }
}

TEST_F(StampPartTest, MirroredStampPutsColumnWMinusRootXOnTheTip)
{
    // Item angle -90 at heading 180: no turn, only the mirror. Working column k is the part's
    // column w - 1 - k, and working column w - rootX sits on the tip.
    const int w = 6, h = 3, rootX = 2, rootY = 2;
    const MPartImage part = MakePart(w, h, rootX, rootY, Distinct);
    Target t(30, 30);
    const int x = 15, y = 15;
    StampPart(t.image, t.mask, part, x, y, -90, 180);
    for (int k = 0; k < w - 1; ++k) {
        const int source = w - 1 - k;
        for (int row = 1; row < h; ++row) {
            ExpectCopied(t, x + k - (w - rootX), y + row - rootY, Distinct(source, row));
        }
    }
    // So the tip shows the part's column rootX - 1 on the root's row.
    ExpectCopied(t, x, y, Distinct(rootX - 1, rootY));
    // The part's leftmost column (the working copy's rightmost) is not drawn.
    EXPECT_TRUE(t.Untouched(x + (w - 1) - (w - rootX), y));
}

TEST_F(StampPartTest, PartWrapsAroundTheCanvasCorner)
{
    const int w = 5, h = 5, rootX = 2, rootY = 2;
    const MPartImage part = MakePart(w, h, rootX, rootY, Distinct);
    Target t(12, 10);
    StampPart(t.image, t.mask, part, 0, 0, 0, 90);
    // Part pixel (col, row) lands on column col - 2, row row - 2, wrapped into the canvas.
    ExpectCopied(t, 0, 0, Distinct(2, 2));
    ExpectCopied(t, 11, 9, Distinct(1, 1));  // up-left of the root: the opposite corner
    ExpectCopied(t, 10, 0, Distinct(0, 2));  // left of the root: the right edge
    ExpectCopied(t, 0, 9, Distinct(2, 1));   // above the root: the bottom edge
    ExpectCopied(t, 1, 2, Distinct(3, 4));
}

TEST_F(StampPartTest, UprightPartAtATipHeadingRightLiesOnItsSidePointingRight)
{
    // A vertical bar rooted at its bottom: heading 0 turns it by -90 degrees.
    const MPartImage part = MakePart(5, 9, 2, 8, [](int col, int) {
        return Pixel{0, 200, 0, col == 2 ? 255 : 0};
    });
    Target t(40, 40);
    StampPart(t.image, t.mask, part, 20, 20, 0, 0);
    int drawn = 0;
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 40; ++col) {
            if (!t.Untouched(col, row)) {
                ++drawn;
                // The truncated root row puts the bar a row or two below the tip.
                EXPECT_GE(row, 20);
                EXPECT_LE(row, 22);
                EXPECT_GE(col, 20);
                EXPECT_LE(col, 28);
            }
        }
    }
    EXPECT_GE(drawn, 6);
}

TEST_F(StampPartTest, OnePixelWidePartDrawsNothingButStillDrawsItsJitter)
{
    MPartImage part = MakePart(1, 6, 0, 5, Distinct);
    part.brightJitter = part.hueJitter = part.satJitter = 10;
    Target t(10, 10);
    StampPart(t.image, t.mask, part, 5, 5, 0, 90);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            EXPECT_TRUE(t.Untouched(col, row));
        }
    }
    SeedRandom(1);
    for (int i = 0; i < 6; ++i) {
        NextRandom();
    }
    const std::uint32_t afterSixDraws = RandomState();
    SeedRandom(1);
    StampPart(t.image, t.mask, part, 5, 5, 0, 90);
    EXPECT_EQ(RandomState(), afterSixDraws);
}

// Whole stamps worked out pixel by pixel from the formulas with a separate model (sampling, the
// jitter draws of generator seed 1: brightness -1, hue +14, saturation +1, the colour shift and
// the blend), for a turn of 30 degrees, a mirrored turn of -10 and no turn. Every other target
// pixel keeps its bytes 17 and its mask 255.
struct ExactPixel {
    int col, row, b, g, r, mask;
};

struct ExactStamp {
    int itemAngle;
    int heading;
    std::vector<ExactPixel> drawn;
};

class ExactStampTest : public StampPartTest, public ::testing::WithParamInterface<ExactStamp> {};

TEST_P(ExactStampTest, MatchesTheWorkedOutPixels)
{
    static const Pixel kPart[3][4] = {
        {{10, 200, 30, 255}, {40, 40, 220, 255}, {0, 0, 0, 0}, {90, 10, 160, 128}},
        {{200, 100, 50, 255}, {60, 180, 90, 200}, {120, 30, 240, 255}, {0, 0, 0, 0}},
        {{30, 60, 90, 255}, {250, 250, 5, 255}, {70, 140, 210, 64}, {15, 25, 35, 255}}};
    MPartImage part = MakePart(4, 3, 1, 2, [](int col, int row) { return kPart[row][col]; });
    part.bgR = 11;
    part.bgG = 22;
    part.bgB = 33;
    part.brightShift = 3;
    part.hueShift = -30;
    part.satShift = 10;
    part.brightJitter = 5;
    part.hueJitter = 20;
    part.satJitter = 8;
    Target t(9, 9);
    SeedRandom(1);
    StampPart(t.image, t.mask, part, 4, 4, GetParam().itemAngle, GetParam().heading);
    std::vector<ExactPixel> drawn;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            if (!t.Untouched(col, row)) {
                const std::uint8_t* px = t.At(col, row);
                drawn.push_back(ExactPixel{col, row, px[0], px[1], px[2], t.MaskAt(col, row)});
            }
        }
    }
    std::vector<ExactPixel> expected = GetParam().drawn;
    std::sort(expected.begin(), expected.end(), [](const ExactPixel& a, const ExactPixel& b) {
        return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const ExactPixel& d = drawn[i];
        const ExactPixel& e = expected[i];
        EXPECT_EQ((std::array{d.col, d.row, d.b, d.g, d.r, d.mask}),
                  (std::array{e.col, e.row, e.b, e.g, e.r, e.mask}));
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, ExactStampTest,
                         ::testing::Values(ExactStamp{30,
                                                      90,
                                                      {{4, 4, 37, 50, 113, 0},
                                                       {4, 3, 101, 139, 51, 24},
                                                       {5, 3, 99, 146, 81, 58},
                                                       {4, 2, 75, 56, 202, 15},
                                                       {5, 2, 117, 40, 172, 58}}},
                                           ExactStamp{-20,
                                                      100,
                                                      {{2, 4, 14, 20, 50, 0},
                                                       {3, 4, 51, 49, 104, 156},
                                                       {4, 4, 119, 214, 32, 23}}},
                                           ExactStamp{0,
                                                      90,
                                                      {{3, 4, 37, 50, 113, 0},
                                                       {4, 4, 180, 255, 0, 0},
                                                       {5, 4, 36, 42, 75, 191},
                                                       {3, 3, 184, 127, 7, 0},
                                                       {4, 3, 32, 136, 101, 55},
                                                       {5, 3, 179, 26, 234, 0}}}));

TEST_F(StampPartTest, TransparentSourceNeverColoursTheCanvas)
{
    // Bright pixels and a bright background colour, all of alpha 0.
    MPartImage part = MakePart(6, 6, 3, 3, [](int, int) { return Pixel{255, 255, 255, 0}; });
    part.bgR = part.bgG = part.bgB = 255;
    Target t(16, 16);
    StampPart(t.image, t.mask, part, 8, 8, 30, 90);
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            EXPECT_TRUE(t.Untouched(col, row));
        }
    }
}

// Random pixels with a soft-edged alpha blob centred at (cx, cy) (fractions of the size),
// shifted and jittered.
MPartImage RandomPart(int w, int h, std::uint32_t seed, double cx = 0.5, double cy = 0.5)
{
    std::uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 24);
    };
    MPartImage part = MakePart(w, h, w / 3, h - 2, [&](int col, int row) {
        const double dx = (col - w * cx) / (w / 2.0);
        const double dy = (row - h * cy) / (h / 2.0);
        const double d = dx * dx + dy * dy;
        const int alpha = d < 0.5 ? 255 : (d < 1.0 ? static_cast<int>((1.0 - d) * 510) : 0);
        return Pixel{next(), next(), next(), alpha};
    });
    part.bgR = 12;
    part.bgG = 34;
    part.bgB = 56;
    part.brightShift = 7;
    part.hueShift = -40;
    part.satShift = 15;
    part.brightJitter = 9;
    part.hueJitter = 30;
    part.satJitter = 4;
    return part;
}

void ExpectSameAsReference(const MPartImage& part, int x, int y, int itemAngle, int heading,
                           std::uint32_t seed = 99)
{
    Target fast(40, 30);
    Target slow(40, 30);
    SeedRandom(seed);
    StampPart(fast.image, fast.mask, part, x, y, itemAngle, heading);
    const std::uint32_t fastState = RandomState();
    SeedRandom(seed);
    reference::StampPartReference(slow.image, slow.mask, part, x, y, itemAngle, heading);
    EXPECT_EQ(RandomState(), fastState);
    ASSERT_EQ(fast.image.pixels.length, slow.image.pixels.length);
    EXPECT_TRUE(
        std::equal(fast.image.pixels.begin(), fast.image.pixels.end(), slow.image.pixels.begin()));
    EXPECT_TRUE(std::equal(fast.mask.begin(), fast.mask.end(), slow.mask.begin()));
    EXPECT_FALSE(std::equal(fast.image.pixels.begin(), fast.image.pixels.end(),
                            Target(40, 30).image.pixels.begin()));
}

class StampPartMatchesReference
    : public StampPartTest,
      public ::testing::WithParamInterface<std::tuple<int, int, int, int>> {};

TEST_P(StampPartMatchesReference, SameBytesAndSameDraws)
{
    const auto [itemAngle, heading, x, y] = GetParam();
    // Blobs in the middle and in a corner (where mirroring and the opaque box matter most).
    for (const double centre : {0.5, 0.85}) {
        SCOPED_TRACE(centre);
        ExpectSameAsReference(
            RandomPart(23, 17, static_cast<std::uint32_t>(itemAngle * 7 + heading), centre,
                       1 - centre),
            x, y, itemAngle, heading);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, StampPartMatchesReference,
    ::testing::Values(std::make_tuple(0, 90, 20, 15), std::make_tuple(-45, 90, 20, 15),
                      std::make_tuple(30, 47, 0, 0), std::make_tuple(115, 200, 39, 29),
                      std::make_tuple(-115, 313, 5, 28), std::make_tuple(45, 359, 33, 2),
                      std::make_tuple(-1, 0, 20, 15)));

TEST_F(StampPartTest, PartLargerThanTheCanvasWrapsSeveralTimes)
{
    const MPartImage part = RandomPart(37, 29, 5);
    Target fast(7, 5);
    Target slow(7, 5);
    StampPart(fast.image, fast.mask, part, 3, 2, 20, 100);
    SeedRandom(1);
    reference::StampPartReference(slow.image, slow.mask, part, 3, 2, 20, 100);
    EXPECT_TRUE(
        std::equal(fast.image.pixels.begin(), fast.image.pixels.end(), slow.image.pixels.begin()));
    EXPECT_TRUE(std::equal(fast.mask.begin(), fast.mask.end(), slow.mask.begin()));
}

// A part stamped again at a turn it was stamped at before is drawn from what was kept then; its
// colours meet other hue and saturation shifts each time.
TEST_F(StampPartTest, RepeatedStampsMatchTheReferenceUnderEveryShift)
{
    const MPartImage part = RandomPart(19, 23, 11);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ExpectSameAsReference(part, 20, 15, seed % 2 == 0 ? 25 : -25, 100, seed);
    }
}

// What is kept belongs to the part's content, not to its address.
TEST_F(StampPartTest, PartChangedInPlaceIsSampledAfresh)
{
    MPartImage part = RandomPart(15, 13, 21);
    ExpectSameAsReference(part, 20, 15, 40, 75);
    std::uint8_t* px = part.image.pixels.begin() + part.image.PixelOffset(7, 6);
    px[1] = static_cast<std::uint8_t>(px[1] + 100);
    ExpectSameAsReference(part, 20, 15, 40, 75);
    part.mask.data[static_cast<std::size_t>(6) * 15 + 8] = 0;
    ExpectSameAsReference(part, 20, 15, 40, 75);
}

// A part too large to keep is sampled for each stamp; many turns of a large part overflow what
// is kept, which then starts over.
TEST_F(StampPartTest, LargePartsMatchTheReference)
{
    for (const int size : {300, 150}) {
        SCOPED_TRACE(size);
        const MPartImage part = RandomPart(size, size, static_cast<std::uint32_t>(size));
        for (int turn = 0; turn < (size > 200 ? 2 : 32); ++turn) {
            SCOPED_TRACE(turn);
            ExpectSameAsReference(part, 20, 15, 10, 90 + 13 * turn);
        }
    }
}

// Bad input: nothing is drawn, nothing is read out of bounds, the jitter draws are still made.
enum class Damage { NoPixels, ShortMask, LongMask, TargetMaskShort, TargetEmpty };

class StampPartBadInput : public StampPartTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StampPartBadInput, DrawsNothingAndKeepsTheRandomStreamInStep)
{
    MPartImage part = RandomPart(8, 8, 3);
    Target t(16, 16);
    switch (GetParam()) {
        case Damage::NoPixels:
            part.image.pixels.Free();
            break;
        case Damage::ShortMask:
            part.mask.AllocateFilled(63, 255);
            break;
        case Damage::LongMask:
            part.mask.AllocateFilled(65, 255);
            break;
        case Damage::TargetMaskShort:
            t.mask.AllocateFilled(16 * 15, 255);
            break;
        case Damage::TargetEmpty:
            t.image.SetSize(0, 0);
            t.mask.Free();
            break;
    }
    StampPart(t.image, t.mask, part, 8, 8, 10, 90);
    const std::uint32_t after = RandomState();
    SeedRandom(1);
    for (int i = 0; i < 6; ++i) {  // three jitters, each a magnitude and a sign
        NextRandom();
    }
    EXPECT_EQ(after, RandomState());
    if (GetParam() != Damage::TargetEmpty && GetParam() != Damage::TargetMaskShort) {
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 16; ++col) {
                EXPECT_TRUE(t.Untouched(col, row));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StampPartBadInput,
                         ::testing::Values(Damage::NoPixels, Damage::ShortMask, Damage::LongMask,
                                           Damage::TargetMaskShort, Damage::TargetEmpty));

TEST_F(StampPartTest, ExtremeAnglesRootsAndShiftsStayInBounds)
{
    MPartImage part = RandomPart(9, 7, 8);
    part.rootX = INT_MIN;
    part.rootY = INT_MAX;
    part.hueShift = INT_MAX;
    part.brightShift = INT_MIN;
    part.satShift = INT_MAX;
    part.hueJitter = INT_MAX;
    Target t(11, 13);
    EXPECT_EQ(StampPart(t.image, t.mask, part, INT_MAX, INT_MIN, INT_MIN, INT_MAX), 0);
    EXPECT_EQ(StampPart(t.image, t.mask, part, -5, 1 << 30, INT_MAX, -720), 0);
    int drawn = 0;
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 11; ++col) {
            drawn += t.Untouched(col, row) ? 0 : 1;
        }
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace
