#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "imaging/Random.h"
#include "parts/MBrush.h"
#include "support/TestPlatform.h"

namespace {

// One frame as a small picture: '#' for a filled cell, '.' for an empty one, rows top to bottom.
std::string Picture(const MBrush& brush, int frame)
{
    std::string out;
    for (int j = 0; j < brush.brushHeight; ++j) {
        for (int k = 0; k < brush.brushWidth; ++k) {
            out += brush.Weight(frame, j, k) != 0.0f ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

// How many random draws `action` makes (counted by replaying the generator from its start state).
int DrawsMadeBy(const std::function<void()>& action)
{
    const std::uint32_t before = RandomState();
    action();
    const std::uint32_t after = RandomState();
    SeedRandom(before);
    for (int n = 0; n < 1000000; ++n) {
        if (RandomState() == after) {
            return n;
        }
        NextRandom();
    }
    return -1;
}

MBrush Made(int shape, int w, int h, int s, int e, int d)
{
    MBrush brush;
    brush.InitBrush(shape, w, h, s, e, d);
    return brush;
}

}  // namespace

using MBrushTest = TestPlatform;

TEST_F(MBrushTest, ConstructedBrushHasNoStorage)
{
    const MBrush brush;
    EXPECT_EQ(brush.rowLength, 0);
    EXPECT_EQ(brush.rowCount, 0);
    EXPECT_FALSE(brush.HasStorage());
}

TEST_F(MBrushTest, InitBrushStoresItsValuesAndSixFramesOfRows)
{
    const MBrush brush = Made(9, 5, 3, 120, 40, 70);
    EXPECT_EQ(brush.shape, 9);
    EXPECT_EQ(brush.brushWidth, 5);
    EXPECT_EQ(brush.brushHeight, 3);
    EXPECT_EQ(brush.strength, 120);
    EXPECT_EQ(brush.edgeLevel, 40);
    EXPECT_EQ(brush.density, 70);
    EXPECT_EQ(brush.rowLength, 5);
    EXPECT_EQ(brush.rowCount, 18);
    EXPECT_EQ(brush.masks.size(), 90u);
}

struct FigureCase {
    int shape;
    int size;
    const char* picture;
};

class BrushFigureTest : public TestPlatform, public ::testing::WithParamInterface<FigureCase> {};

// With density 100 every cell inside the figure is filled, in every frame.
TEST_P(BrushFigureTest, FullDensityFillsExactlyTheFigure)
{
    const FigureCase c = GetParam();
    const MBrush brush = Made(c.shape, c.size, c.size, 200, 100, 100);
    for (int f = 0; f < MBrush::kFrameCount; ++f) {
        EXPECT_EQ(Picture(brush, f), c.picture) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BrushFigureTest,
                         ::testing::Values(FigureCase{1, 4,
                                                      "....\n"
                                                      ".###\n"
                                                      ".###\n"
                                                      ".###\n"},
                                           FigureCase{19, 4,
                                                      ".###\n"
                                                      "..##\n"
                                                      "...#\n"
                                                      "....\n"},
                                           FigureCase{5, 4,
                                                      "....\n"
                                                      "..#.\n"
                                                      ".###\n"
                                                      "..#.\n"},
                                           FigureCase{8, 5,
                                                      "..#..\n"
                                                      "..#..\n"
                                                      "#####\n"
                                                      "..#..\n"
                                                      "..#..\n"},
                                           FigureCase{7, 4,
                                                      "##.#\n"
                                                      "#...\n"
                                                      "....\n"
                                                      "#...\n"},
                                           FigureCase{13, 5,
                                                      ".....\n"
                                                      ".....\n"
                                                      "#####\n"
                                                      ".....\n"
                                                      ".....\n"},
                                           FigureCase{0, 3,
                                                      "###\n"
                                                      "###\n"
                                                      "###\n"}));

TEST_F(MBrushTest, DiscLevelsFadeFromTheCentreToTheEdgeLevel)
{
    const MBrush brush = Made(1, 4, 4, 100, 60, 100);
    // Centre cell (2, 2): level 255; cell (1, 1) lies sqrt(2) from the centre of radius 2.
    EXPECT_NEAR(brush.Weight(0, 2, 2), 255.0 * 100 / 65025, 1e-6);
    EXPECT_NEAR(brush.Weight(0, 1, 1), (255 - 195.0 / 2 * std::sqrt(2.0)) * 100 / 65025, 1e-6);
}

// Every cell makes its density draw in frame, row, column order, filled cells or not.
TEST_F(MBrushTest, DensityDrawsFollowFrameRowColumnOrder)
{
    SeedRandom(777);
    const MBrush brush = Made(1, 4, 4, 200, 100, 50);
    const MBrush full = Made(1, 4, 4, 200, 100, 100);
    SeedRandom(777);
    for (int f = 0; f < 6; ++f) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) {
                const bool drawn = NextRandom() % 100 < 50;
                const bool inDisc = full.Weight(f, j, k) != 0.0f;
                EXPECT_EQ(brush.Weight(f, j, k) != 0.0f, drawn && inDisc) << f << j << k;
            }
        }
    }
}

TEST_F(MBrushTest, ZeroDensityLeavesEveryFrameEmpty)
{
    const MBrush brush = Made(0, 6, 5, 255, 255, 0);
    for (const float v : brush.masks) {
        EXPECT_EQ(v, 0.0f);
    }
}

TEST_F(MBrushTest, SingleCellIsTheRadialSquareWithoutChoiceDraw)
{
    MBrush brush;
    EXPECT_EQ(DrawsMadeBy([&] { brush.InitBrush(22, 1, 1, 200, 80, 60); }), 6);
    EXPECT_EQ(brush.shape, 22);
    int filled = 0;
    for (int f = 0; f < 6; ++f) {
        const float v = brush.Weight(f, 0, 0);
        if (v != 0.0f) {
            ++filled;
            EXPECT_NEAR(v, 80.0 * 200 / 65025, 1e-4);
        }
    }
    EXPECT_GT(filled, 0);
}

TEST_F(MBrushTest, UnknownShapeNumbersAreTheDisc)
{
    SeedRandom(42);
    const MBrush disc = Made(1, 7, 6, 150, 90, 60);
    SeedRandom(42);
    const MBrush above = Made(26, 7, 6, 150, 90, 60);
    SeedRandom(42);
    const MBrush negative = Made(-3, 7, 6, 150, 90, 60);
    EXPECT_EQ(disc.masks, above.masks);
    EXPECT_EQ(disc.masks, negative.masks);
}

TEST_F(MBrushTest, FullStrengthAndEdgeGiveWeightOne)
{
    const MBrush brush = Made(1, 6, 6, 255, 255, 100);
    EXPECT_EQ(brush.Weight(0, 3, 3), 1.0f);
    EXPECT_EQ(brush.Weight(5, 1, 2), 1.0f);
}

TEST_F(MBrushTest, RisingLevelIsCappedInTheCorners)
{
    const MBrush brush = Made(7, 8, 8, 100, 10, 100);
    EXPECT_NEAR(brush.Weight(0, 0, 0), 100.0 / 255, 1e-6);
    EXPECT_NEAR(brush.Weight(0, 7, 0), 100.0 / 255, 1e-6);
    EXPECT_EQ(brush.Weight(0, 4, 4), 0.0f);
}

struct LevelCase {
    int shape;
    int w;
    int h;
    int edge;
    int row;
    int column;
    double level;  // worked out by hand from the shape's formula
};

class BrushLevelTest : public TestPlatform, public ::testing::WithParamInterface<LevelCase> {};

// With strength 255 and density 100 a filled cell holds level / 255.
TEST_P(BrushLevelTest, CellHoldsTheShapesLevel)
{
    const LevelCase c = GetParam();
    const MBrush brush = Made(c.shape, c.w, c.h, 255, c.edge, 100);
    EXPECT_NEAR(brush.Weight(0, c.row, c.column), c.level / 255.0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BrushLevelTest,
    ::testing::Values(
        // Corner of a 3 x 4 square: dist 2.5 is half the diagonal, so the level is E.
        LevelCase{0, 3, 4, 60, 0, 0, 60.0},
        // Rising level 1 / 2 * 255 + 10 = 137.5, truncated.
        LevelCase{6, 4, 4, 10, 1, 2, 137.0},
        // dd = sqrt(4 / 2); r2 = 6 / (2 sqrt 2): 255 - 255 * 2 / 3.
        LevelCase{2, 6, 6, 0, 0, 2, 85.0},
        // dd = sqrt(9 / 2) with the division on integers, sqrt 4 = 2 < r2: 255 - 170 sqrt 2.
        LevelCase{2, 6, 6, 0, 0, 3, 255.0 - 170.0 * std::sqrt(2.0)},
        // Three rows from the middle of a radius-2 brush: below zero, kept.
        LevelCase{12, 4, 6, 0, 0, 1, -127.5},
        // The column fade is centred on 0.5 H also when the brush is wider than high.
        LevelCase{14, 6, 4, 0, 3, 5, -127.5}, LevelCase{14, 6, 4, 0, 0, 2, 255.0},
        // Square distance max(|trunc(-2.5)|, |trunc(-0.5)|) = 2 on a radius of 2.5.
        LevelCase{8, 5, 5, 0, 2, 0, 51.0},
        // Signed fade one row past the middle: above 255.
        LevelCase{13, 10, 10, 0, 6, 3, 306.0},
        // Wedge cell, dd = sqrt(9 / 2) = 2 on a radius of 4.
        LevelCase{16, 8, 8, 0, 7, 4, 127.5}));

// An edge level at the top of the int range: the rising level is still capped at 255 (the sum
// lies beyond the int range, so the cap is tested before any conversion).
TEST_F(MBrushTest, RisingLevelCapHoldsForEdgeLevelsAtTheIntLimit)
{
    const MBrush brush = Made(6, 4, 4, 255, 0x7fffffff, 100);
    EXPECT_NEAR(brush.Weight(0, 2, 2), 1.0, 1e-6);
    EXPECT_NEAR(brush.Weight(0, 1, 2), 1.0, 1e-6);
    EXPECT_NEAR(brush.Weight(5, 2, 1), 1.0, 1e-6);
}

// The signed fade of shape 13 goes above 255 past the middle; such weights are kept.
TEST_F(MBrushTest, WeightsOutsideZeroToOneAreKept)
{
    const MBrush brush = Made(13, 10, 10, 255, 0, 100);
    EXPECT_GT(brush.Weight(0, 6, 0), 1.0f);
}

// Shape 4 draws once per row before the row's cells; below 7 (mod 100) the row is negated.
TEST_F(MBrushTest, DarkRowsFollowTheirOwnRowDraw)
{
    SeedRandom(5);
    const MBrush brush = Made(4, 6, 6, 255, 255, 100);
    SeedRandom(5);
    for (int f = 0; f < 6; ++f) {
        for (int j = 0; j < 6; ++j) {
            const bool dark = NextRandom() % 100 < 7;
            for (int k = 0; k < 6; ++k) {
                NextRandom();
                const float v = brush.Weight(f, j, k);
                if (v != 0.0f) {
                    EXPECT_EQ(v < 0.0f, dark) << f << j << k;
                }
            }
        }
    }
    EXPECT_EQ(DrawsMadeBy([] { Made(4, 6, 6, 255, 255, 100); }), 6 * 6 + 6 * 36);
}

struct ChoiceCase {
    int shape;
    int modulus;
    int chosen[4];
};

class BrushChoiceTest : public TestPlatform, public ::testing::WithParamInterface<ChoiceCase> {};

// One draw for the whole brush picks the figure; the cells then draw as the chosen shape does.
TEST_P(BrushChoiceTest, OneDrawPicksTheFigureForAllFrames)
{
    const ChoiceCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SeedRandom(seed);
        const MBrush mixed = Made(c.shape, 6, 6, 180, 70, 80);
        SeedRandom(seed);
        const int chosen = c.chosen[NextRandom() % c.modulus];
        const MBrush plain = Made(chosen, 6, 6, 180, 70, 80);
        EXPECT_EQ(mixed.masks, plain.masks) << "seed " << seed;
        EXPECT_EQ(mixed.shape, c.shape);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, BrushChoiceTest,
                         ::testing::Values(ChoiceCase{22, 4, {16, 17, 18, 19}},
                                           ChoiceCase{23, 2, {2, 3, 0, 0}},
                                           ChoiceCase{24, 4, {0, 1, 18, 11}},
                                           ChoiceCase{25, 3, {11, 7, 11, 0}}));

struct DrawCountCase {
    int shape;
    int w;
    int h;
    int draws;
};

class BrushDrawCountTest : public TestPlatform,
                           public ::testing::WithParamInterface<DrawCountCase> {};

TEST_P(BrushDrawCountTest, MakesTheExpectedNumberOfDraws)
{
    const DrawCountCase c = GetParam();
    MBrush brush;
    EXPECT_EQ(DrawsMadeBy([&] { brush.InitBrush(c.shape, c.w, c.h, 100, 60, 80); }), c.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BrushDrawCountTest,
    ::testing::Values(DrawCountCase{1, 4, 3, 72},         // one draw per cell and frame
                      DrawCountCase{5, 4, 4, 30},         // the diamond draws for its 5 cells only
                      DrawCountCase{22, 2, 2, 25},        // the choice draw, then the cells
                      DrawCountCase{1, 0, 5, 0},          // no storage, no cell, no draw
                      DrawCountCase{22, -1, 4, 1},        // the choice draw is still made
                      DrawCountCase{4, 0, 3, 18},         // the row draws of rows that exist
                      DrawCountCase{4, 3, 0, 0},          // no rows at all
                      DrawCountCase{1, 256, 256, 1536},   // drawn at 16 x 16: its draws only
                      DrawCountCase{1, 100000, 2, 0},     // oversized: left empty, no draw
                      DrawCountCase{4, 0, 1 << 30, 0}));  // oversized rows make no draws either

TEST_F(MBrushTest, NonPositiveOrOversizedSizeLeavesNoStorage)
{
    for (const auto& [w, h] : {std::pair{0, 4}, std::pair{4, -2}, std::pair{2000, 2000}}) {
        const MBrush brush = Made(1, w, h, 100, 60, 80);
        EXPECT_FALSE(brush.HasStorage());
        EXPECT_TRUE(brush.masks.empty());
        EXPECT_EQ(brush.brushWidth, w);
        EXPECT_EQ(brush.brushHeight, h);
    }
}

TEST_F(MBrushTest, BrushLargerThanTheProgramMakesKeepsItsValuesAndIsDrawnAtMostSixteenSquare)
{
    struct SizeCase {
        int w, h, drawnW, drawnH;
    };
    for (const auto& c :
         {SizeCase{16, 16, 16, 16}, SizeCase{17, 3, 16, 3}, SizeCase{256, 256, 16, 16},
          SizeCase{1024, 64, 16, 16}, SizeCase{2, 200, 2, 16}}) {
        SeedRandom(7);
        const MBrush brush = Made(22, c.w, c.h, 100, 60, 80);
        EXPECT_EQ(brush.brushWidth, c.w);
        EXPECT_EQ(brush.brushHeight, c.h);
        EXPECT_EQ(brush.DrawnWidth(), c.drawnW);
        EXPECT_EQ(brush.DrawnHeight(), c.drawnH);
        // The same shape as a brush made at the drawn size.
        SeedRandom(7);
        EXPECT_EQ(brush.masks, Made(22, c.drawnW, c.drawnH, 100, 60, 80).masks)
            << c.w << "x" << c.h;
    }
}

TEST_F(MBrushTest, InitBrushReplacesEarlierMasks)
{
    MBrush brush;
    brush.InitBrush(1, 8, 8, 100, 60, 80);
    brush.InitBrush(0, 2, 3, 100, 60, 100);
    EXPECT_EQ(brush.rowLength, 2);
    EXPECT_EQ(brush.rowCount, 18);
    EXPECT_EQ(brush.masks.size(), 36u);
    brush.FreeMasks();
    EXPECT_FALSE(brush.HasStorage());
}
