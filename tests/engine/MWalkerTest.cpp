/*
 * Checks MWalker, the drawing tip that moves one pixel per step over a tree layer whose edges
 * wrap, and marks the layer with either a brush dab or a stamped part picture. StepWalker turns
 * the heading by a Gaussian pick, moves along an eight-way grid and, every DrawStep + 1 steps,
 * calls DrawEdaBrush or DrawEdaStamp. Each of these takes draws from the shared random generator,
 * so the tests reseed it and replay the draws with NextRandom to predict results. Canvas and
 * Picture build layers, coverage masks and part pictures. WriteWalkerRecord and ReadWalkerRecord
 * are checked byte by byte, on round trips and against truncated input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/MWalker.h"
#include "imaging/GaussPick.h"
#include "imaging/Random.h"
#include "support/TestPlatform.h"

namespace {

struct FileCloser {
    // unique_ptr calls this when the handle leaves scope. Written relies on that to close the file
    // before reading it back.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A tree layer filled with one byte value and a fully uncovered (255) mask.
struct Canvas {
    Canvas(int w, int h, std::uint8_t fill = 10)
    {
        // The fill value of 10 lets tests spot untouched pixels. The mask has one byte per pixel
        // and starts fully uncovered.
        layer.SetSizeFilled(w, h, fill);
        mask.AllocateFilled(w * h, 255);
    }
    const std::uint8_t* Pixel(int x, int y) const
    {
        // Returns the pixel's first byte. Tests read [0], [1] and [2] as blue, green and red,
        // matching Pen_B, Pen_G and Pen_R in the dab tests.
        return layer.pixels.begin() + layer.PixelOffset(x, y);
    }
    std::uint8_t Cover(int x, int y) const
    {
        // Mask rows run bottom to top while y counts from the top. For example, (0, 0) on a 6 x 5
        // canvas is mask index 24.
        return mask.begin()[(layer.height - 1 - y) * layer.width + x];
    }
    MImage layer;
    MBytes mask;
};

// A part picture whose colours and alphas are given top row first; blue = colour, green = red = 0.
struct Picture {
    Picture(int w, int h, const std::vector<int>& blues, const std::vector<int>& alphas)
    {
        image.SetSizeFilled(w, h, 0);
        alpha.AllocateFilled(w * h, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Image bytes are placed through PixelOffset, and alphas use the same bottom-first
                // row order as the canvas mask.
                image.pixels.begin()[image.PixelOffset(x, y)] =
                    static_cast<std::uint8_t>(blues[y * w + x]);
                alpha.begin()[(h - 1 - y) * w + x] = static_cast<std::uint8_t>(alphas[y * w + x]);
            }
        }
    }
    MImage image;
    MBytes alpha;
};

// Seeds spread over the whole range: consecutive small seeds give almost the same first draw, so
// the turn (made from the first draw) would be 0 for all of them.
std::uint32_t SpreadSeed(std::uint32_t n)
{
    // Unsigned multiplication wraps modulo 2^32, which scatters consecutive n across the whole
    // seed range.
    return n * 2654435761u;
}

// A walker that never turns (variance 0) and stamps (no draw for its marks).
MWalker StraightWalker(int heading, int x, int y)
{
    MWalker walker;
    walker.Variance = 0;
    walker.direction = heading;
    walker.x = x;
    walker.y = y;
    walker.drawMode = MWalker::kStampMode;
    return walker;
}

}  // namespace

using MWalkerTest = TestPlatform;

TEST_F(MWalkerTest, ConstructionDefaults)
{
    const MWalker walker;
    EXPECT_EQ(walker.direction, 0);
    EXPECT_EQ(walker.stepCount, 0);
    EXPECT_EQ(walker.Variance, 0);
    // The default drawMode 1 is the brush mode, and the brush is built with storage at
    // construction.
    EXPECT_EQ(walker.drawMode, 1);
    EXPECT_EQ(walker.Pen_R, 221);
    EXPECT_EQ(walker.Pen_G, 213);
    EXPECT_EQ(walker.Pen_B, 159);
    EXPECT_EQ(walker.DrawStep, 0);
    EXPECT_EQ(walker.drawCountdown, 0);
    EXPECT_EQ(walker.brush.shape, 1);
    EXPECT_EQ(walker.brush.brushWidth, 2);
    EXPECT_EQ(walker.brush.brushHeight, 2);
    EXPECT_EQ(walker.brush.strength, 100);
    EXPECT_EQ(walker.brush.edgeLevel, 60);
    EXPECT_EQ(walker.brush.density, 80);
    EXPECT_TRUE(walker.brush.HasStorage());
}

// The move expected on every step for a heading that is a multiple of 45. dy is -1 going up
// because y counts from the top.
struct MoveCase {
    int heading;
    int dx;
    int dy;
};

class WalkerMoveTest : public TestPlatform, public ::testing::WithParamInterface<MoveCase> {};

// At a sector boundary the move does not depend on the move draw.
TEST_P(WalkerMoveTest, SectorBoundaryMovesAreFixed)
{
    const MoveCase c = GetParam();
    Canvas canvas(20, 20);
    MWalker walker = StraightWalker(c.heading, 10, 10);
    // Thirty steps from the centre of a 20-pixel canvas cross an edge, so wrapping is exercised.
    for (int step = 0; step < 30; ++step) {
        const int x0 = walker.x;
        const int y0 = walker.y;
        walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
        // Adding 20 keeps the remainder non-negative when the walker steps left or up from 0.
        ASSERT_EQ(walker.x, (x0 + c.dx + 20) % 20) << "step " << step;
        ASSERT_EQ(walker.y, (y0 + c.dy + 20) % 20) << "step " << step;
        ASSERT_EQ(walker.direction, c.heading);
    }
    EXPECT_EQ(walker.stepCount, 30);
}

INSTANTIATE_TEST_SUITE_P(Headings, WalkerMoveTest,
                         ::testing::Values(MoveCase{0, 1, 0}, MoveCase{45, 1, -1},
                                           MoveCase{90, 0, -1}, MoveCase{135, -1, -1},
                                           MoveCase{180, -1, 0}, MoveCase{225, -1, 1},
                                           MoveCase{270, 0, 1}, MoveCase{315, 1, 1}));

// dx and dy are the base move inside the sector. extraDx and extraDy are added when the move draw
// falls on the side that extraWhenBelow selects.
struct SectorCase {
    int heading;
    int dx;
    int dy;
    int extraDx;
    int extraDy;
    bool extraWhenBelow;
};

class WalkerSectorTest : public TestPlatform, public ::testing::WithParamInterface<SectorCase> {};

// Inside a sector the diagonal is taken according to the third draw of the step (r = draw % 45).
TEST_P(WalkerSectorTest, DiagonalFollowsTheMoveDraw)
{
    const SectorCase c = GetParam();
    // How far into its 45-degree sector the heading lies; for example, 100 gives 10.
    const int offset = c.heading % 45;
    Canvas canvas(50, 50);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        NextRandom();  // the turn's Gaussian pick
        NextRandom();  // the turn's sign
        const int r = NextRandom() % 45;
        // For heading 20 (offset 20, extraWhenBelow true), r = 7 adds the extra step up and ends
        // at (26, 24), while r = 30 keeps the plain step to (26, 25).
        const bool extra = (r < offset) == c.extraWhenBelow;
        MWalker walker = StraightWalker(c.heading, 25, 25);
        // Reseeding makes StepWalker repeat the three draws above; with Variance 0 the heading
        // stays unchanged.
        SeedRandom(seed);
        walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
        EXPECT_EQ(walker.x, 25 + c.dx + (extra ? c.extraDx : 0)) << "seed " << seed;
        EXPECT_EQ(walker.y, 25 + c.dy + (extra ? c.extraDy : 0)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, WalkerSectorTest,
    ::testing::Values(SectorCase{20, 1, 0, 0, -1, true}, SectorCase{60, 0, -1, 1, 0, false},
                      SectorCase{100, 0, -1, -1, 0, true}, SectorCase{170, -1, 0, 0, -1, false},
                      SectorCase{200, -1, 0, 0, 1, true}, SectorCase{250, 0, 1, -1, 0, false},
                      SectorCase{300, 0, 1, 1, 0, true}, SectorCase{359, 1, 0, 0, 1, false}));

TEST_F(MWalkerTest, TurnSignComesFromTheParityOfItsDraw)
{
    Canvas canvas(30, 30);
    int turns[2] = {0, 0};
    for (std::uint32_t n = 1; n <= 30; ++n) {
        const std::uint32_t seed = SpreadSeed(n);
        SeedRandom(seed);
        // The same pick StepWalker makes with Variance 10, so t is the size of the turn.
        const int t = GaussPick(0, 10, 90);
        // An odd second draw makes the turn negative.
        const bool minus = NextRandom() % 2 == 1;
        MWalker walker = StraightWalker(0, 5, 5);
        walker.Variance = 10;
        SeedRandom(seed);
        walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
        // A negative turn from heading 0 comes back into 0..359; for example, t = 7 gives 353.
        EXPECT_EQ(walker.direction, minus && t > 0 ? 360 - t : t) << "seed " << seed;
        turns[minus ? 1 : 0] += t > 0 ? 1 : 0;
    }
    // Both signs of a non-zero turn occurred among the seeds.
    EXPECT_GT(turns[0], 0);
    EXPECT_GT(turns[1], 0);
}

struct WrapCase {
    int heading;
    int x;
    int y;
    int wrappedX;
    int wrappedY;
};

class WalkerWrapTest : public TestPlatform, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WalkerWrapTest, LeavesOneEdgeAndEntersAtTheOpposite)
{
    const WrapCase c = GetParam();
    // The canvas is 8 wide and 6 high, so x and y wrap at different sizes.
    Canvas canvas(8, 6);
    MWalker walker = StraightWalker(c.heading, c.x, c.y);
    walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
    EXPECT_EQ(walker.x, c.wrappedX);
    EXPECT_EQ(walker.y, c.wrappedY);
}

// Wrapping jumps to the opposite edge instead of taking a remainder. On width 8, x 1001 becomes 0,
// not 1; on height 6, y -1000 becomes 5, not 2.
INSTANTIATE_TEST_SUITE_P(Edges, WalkerWrapTest,
                         ::testing::Values(WrapCase{0, 7, 3, 0, 3}, WrapCase{90, 4, 0, 4, 5},
                                           WrapCase{180, 0, 2, 7, 2}, WrapCase{270, 1, 5, 1, 0},
                                           WrapCase{135, 0, 0, 7, 5}, WrapCase{315, 7, 5, 0, 0},
                                           // a position far outside the canvas is brought in
                                           WrapCase{0, 1000, -1000, 0, 5},
                                           // at the ends of the int range the step wraps as a
                                           // 32-bit sum: past the largest int x is negative
                                           WrapCase{0, INT_MAX, 3, 7, 3},
                                           WrapCase{180, INT_MIN, 2, 0, 2},
                                           WrapCase{90, 4, INT_MIN, 4, 0},
                                           WrapCase{270, 1, INT_MAX, 1, 5}));

// A heading at the bottom of the int range (only from a file): the turn's sum wraps to a large
// positive heading, which the once-only correction takes 360 off.
TEST_F(MWalkerTest, TurnWrapsAsA32BitSum)
{
    Canvas canvas(30, 30);
    int checked = 0;
    for (std::uint32_t n = 1; n <= 60; ++n) {
        const std::uint32_t seed = SpreadSeed(n);
        SeedRandom(seed);
        const int t = GaussPick(0, 10, 90);
        const bool minus = NextRandom() % 2 == 1;
        if (!minus || t == 0) {
            continue;
        }
        // t and minus were replayed above, and only seeds that give a non-zero negative turn reach
        // this point.
        MWalker walker = StraightWalker(INT_MIN, 5, 5);
        walker.Variance = 10;
        SeedRandom(seed);
        walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
        // INT_MIN - t wraps to INT_MAX - t + 1, which is over 359, and 360 is taken off once. For
        // example, t = 3 gives INT_MAX - 362.
        EXPECT_EQ(walker.direction, INT_MAX - t + 1 - 360) << "seed " << seed;
        // x stays at 5 because the heading is outside 0..359, so no move is made.
        EXPECT_EQ(walker.x, 5);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A heading outside 0..359 (only from a file) makes no move; its draws are made all the same, and
// the turn brings it back by 360 per step.
TEST_F(MWalkerTest, HeadingOutsideTheCircleMakesNoMove)
{
    Canvas canvas(10, 10);
    MWalker walker = StraightWalker(800, 4, 4);
    walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
    // 800 loses 360 once per step: it is 440 after the first step and 80 after the second.
    EXPECT_EQ(walker.direction, 440);
    EXPECT_EQ(walker.x, 4);
    EXPECT_EQ(walker.y, 4);
    walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
    EXPECT_EQ(walker.direction, 80);
    // At 80 the heading is back in the circle and the walker moves. That sector's base move is up,
    // so y goes from 4 to 3.
    EXPECT_EQ(walker.y, 3);

    MWalker negative = StraightWalker(-400, 4, 4);
    negative.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
    // -400 gains 360 and becomes -40, still outside the circle, so there is no move yet.
    EXPECT_EQ(negative.direction, -40);
    EXPECT_EQ(negative.x, 4);
    EXPECT_EQ(negative.y, 4);
}

TEST_F(MWalkerTest, EveryStepMakesThreeDrawsWhenStamping)
{
    Canvas canvas(10, 10);
    // 700 and -700 lie outside the circle, yet they use as many draws as heading 0.
    for (const int heading : {0, 700, -700}) {
        MWalker walker = StraightWalker(heading, 4, 4);
        SeedRandom(3);
        walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
        const std::uint32_t after = RandomState();
        SeedRandom(3);
        // The three draws are the turn's pick, its sign and the move draw; stamping adds none.
        NextRandom();
        NextRandom();
        NextRandom();
        EXPECT_EQ(RandomState(), after) << "heading " << heading;
    }
}

struct MarkCase {
    int drawStep;
    const char* row;
};

class WalkerMarkTest : public TestPlatform, public ::testing::WithParamInterface<MarkCase> {};

// A walker heading right from column 0 stamps a one-pixel picture: the row shows where it marked.
TEST_P(WalkerMarkTest, MarksEveryDrawStepPlusOneSteps)
{
    const MarkCase c = GetParam();
    // A 16 x 1 canvas with fill 0, so only stamped cells read 200.
    Canvas canvas(16, 1, 0);
    const Picture dot(1, 1, {200}, {255});
    MWalker walker = StraightWalker(0, 0, 0);
    walker.DrawStep = c.drawStep;
    // Fifteen steps from column 0 reach columns 1 to 15. Column 0 is never marked, because the
    // mark follows the move.
    for (int step = 0; step < 15; ++step) {
        walker.StepWalker(canvas.layer, canvas.mask, dot.image, dot.alpha);
    }
    std::string row;
    for (int x = 0; x < 16; ++x) {
        row += canvas.Pixel(x, 0)[0] == 200 ? '#' : '.';
    }
    EXPECT_EQ(row, c.row);
}

// DrawStep 4 marks every fifth step (columns 1, 6 and 11). A negative DrawStep marks every step,
// like 0.
INSTANTIATE_TEST_SUITE_P(Steps, WalkerMarkTest,
                         ::testing::Values(MarkCase{0, ".###############"},
                                           MarkCase{4, ".#....#....#...."},
                                           MarkCase{1, ".#.#.#.#.#.#.#.#"},
                                           MarkCase{-3, ".###############"}));

TEST_F(MWalkerTest, BrushModeMarksWithOneFrameDrawPerDab)
{
    Canvas canvas(10, 10);
    MWalker walker;
    walker.Variance = 0;
    walker.DrawStep = 0;
    SeedRandom(11);
    walker.StepWalker(canvas.layer, canvas.mask, MImage(), MBytes());
    const std::uint32_t after = RandomState();
    SeedRandom(11);
    // Four draws: three for the step and one for the dab's frame, the same single draw seen in the
    // zero-coverage test.
    for (int i = 0; i < 4; ++i) {
        NextRandom();
    }
    EXPECT_EQ(RandomState(), after);
}

// A brush of weight 1 everywhere: radial square with full strength and edge level.
TEST_F(MWalkerTest, FullCoverageDabSetsThePenColourAndClearsTheMask)
{
    Canvas canvas(6, 5);
    MWalker walker;
    // InitBrush takes shape, width, height, strength, edge level and density, in the order the
    // record test lists them.
    walker.brush.InitBrush(0, 3, 3, 255, 255, 100);
    // Centred on (0, 0), the 3 x 3 dab reaches -1 on both axes, which wraps to column 5 and row 4.
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 0, 0);
    std::string cover;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool painted = canvas.Cover(x, y) == 0;
            cover += painted ? '#' : '.';
            if (painted) {
                // Full weight writes the pen colour exactly, in byte order blue 159, green 213,
                // red 221, and drops the mask to 0.
                EXPECT_EQ(canvas.Pixel(x, y)[0], 159);
                EXPECT_EQ(canvas.Pixel(x, y)[1], 213);
                EXPECT_EQ(canvas.Pixel(x, y)[2], 221);
            } else {
                EXPECT_EQ(canvas.Cover(x, y), 255);
                EXPECT_EQ(canvas.Pixel(x, y)[0], 10);
            }
        }
        cover += '\n';
    }
    // The 3 x 3 dab centred on the corner wraps onto the other three corners.
    EXPECT_EQ(cover,
              "##...#\n"
              "##...#\n"
              "......\n"
              "......\n"
              "##...#\n");
}

// The walker's own 2 x 2 disc (strength 100) fills only cell (1, 1), the centre, with the level
// 255: weight 100 / 255 held as the float 0.39215687 (slightly above it). The dab lands on the tip
// itself (row y - 1 + 1, column x - 1 + 1); with that float the mask gives
// trunc(255 * 0.60784313) = 154, where an exact 100 / 255 would give 155.
TEST_F(MWalkerTest, DefaultBrushPaintsTheTipWithItsFloatWeight)
{
    Canvas canvas(4, 4, 10);
    MWalker walker;
    walker.brush.InitBrush(1, 2, 2, 100, 60, 100);
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 2, 1);
    // trunc(159 w + 10 u) = trunc(68.43), trunc(213 w + 10 u) = trunc(89.61),
    // trunc(221 w + 10 u) = trunc(92.75).
    EXPECT_EQ(canvas.Pixel(2, 1)[0], 68);
    EXPECT_EQ(canvas.Pixel(2, 1)[1], 89);
    EXPECT_EQ(canvas.Pixel(2, 1)[2], 92);
    // Every other cell keeps its mask of 255 and fill of 10, so the dab touches only the tip.
    EXPECT_EQ(canvas.Cover(2, 1), 154);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (x != 2 || y != 1) {
                EXPECT_EQ(canvas.Cover(x, y), 255) << x << "," << y;
                EXPECT_EQ(canvas.Pixel(x, y)[0], 10) << x << "," << y;
            }
        }
    }
}

TEST_F(MWalkerTest, ZeroCoverageDabChangesNothingButStillDrawsItsFrame)
{
    Canvas canvas(6, 5);
    MWalker walker;
    // Density 0 leaves every brush cell with zero weight, yet the frame draw is still made.
    walker.brush.InitBrush(1, 4, 4, 255, 255, 0);
    SeedRandom(2);
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 2, 2);
    const std::uint32_t after = RandomState();
    SeedRandom(2);
    NextRandom();
    EXPECT_EQ(RandomState(), after);
    for (const std::uint8_t b : canvas.layer.pixels) {
        EXPECT_EQ(b, 10);
    }
    for (const std::uint8_t b : canvas.mask) {
        EXPECT_EQ(b, 255);
    }
}

struct BlendCase {
    float weight;
    int blue;   // Pen_B 100 over 51
    int cover;  // over 255
};

class WalkerBlendTest : public TestPlatform, public ::testing::WithParamInterface<BlendCase> {};

// trunc(pen * v + old * (1 - v)), clamped to a byte for weights outside 0..1.
TEST_P(WalkerBlendTest, BlendsTruncatesAndClamps)
{
    const BlendCase c = GetParam();
    // The old blue is 51 and the cover is 255, under a 1 x 1 brush at (1, 1).
    Canvas canvas(3, 3, 51);
    MWalker walker;
    walker.Pen_B = 100;
    walker.brush.InitBrush(0, 1, 1, 255, 255, 100);
    // All six frames hold the test weight, so the frame picked by the draw does not matter.
    std::fill(walker.brush.masks.begin(), walker.brush.masks.end(), c.weight);
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 1, 1);
    EXPECT_EQ(canvas.Pixel(1, 1)[0], c.blue);
    EXPECT_EQ(canvas.Cover(1, 1), c.cover);
}

// Weight 0.5 gives trunc(50 + 25.5) = 75 and cover trunc(127.5) = 127. Weight -1 gives -100 + 102
// = 2 and cover 510 clamped to 255. Weight 3 gives 300 - 102 = 198 and cover 0.
INSTANTIATE_TEST_SUITE_P(Weights, WalkerBlendTest,
                         ::testing::Values(BlendCase{0.5f, 75, 127}, BlendCase{0.25f, 63, 191},
                                           BlendCase{-1.0f, 2, 255}, BlendCase{3.0f, 198, 0},
                                           BlendCase{-10.0f, 0, 255}, BlendCase{10.0f, 255, 0}));

// Frame m = draw % 6 is used for the whole dab; here frame f has the weight (f + 1) / 8.
TEST_F(MWalkerTest, DabUsesTheFrameOfItsDraw)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Canvas canvas(3, 3, 0);
        MWalker walker;
        walker.Pen_B = 240;
        walker.brush.InitBrush(0, 1, 1, 255, 255, 100);
        for (int f = 0; f < 6; ++f) {
            // Frame f has weight (f + 1) / 8 and the old blue is 0, so blue comes out as 30 * (f +
            // 1): 30, 60 and so on up to 180.
            walker.brush.masks[f] = (f + 1) / 8.0f;
        }
        SeedRandom(seed);
        // The dab's only draw picks the frame, so the first draw after reseeding predicts it.
        const int frame = NextRandom() % 6;
        SeedRandom(seed);
        walker.DrawEdaBrush(canvas.layer, canvas.mask, 1, 1);
        EXPECT_EQ(canvas.Pixel(1, 1)[0], 240 * (frame + 1) / 8) << "seed " << seed;
    }
}

TEST_F(MWalkerTest, DabOnAnEmptyCanvasOrWithoutBrushDoesNothing)
{
    MWalker walker;
    MImage empty;
    MBytes noMask;
    // An empty canvas makes the dab return 0 without drawing.
    EXPECT_EQ(walker.DrawEdaBrush(empty, noMask, 3, 3), 0);
    Canvas canvas(4, 4);
    MBytes shortMask;
    // A 3-byte mask for a 16-pixel layer is too short, so nothing is drawn.
    shortMask.AllocateFilled(3, 255);
    walker.DrawEdaBrush(canvas.layer, shortMask, 1, 1);
    // A brush of width 0 has no cells to dab.
    walker.brush.InitBrush(1, 0, 5, 255, 255, 100);
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 1, 1);
    for (const std::uint8_t b : canvas.layer.pixels) {
        EXPECT_EQ(b, 10);
    }
    // A walker on an empty canvas still steps without touching memory.
    walker.StepWalker(empty, noMask, MImage(), MBytes());
    // stepCount still advances on an empty canvas.
    EXPECT_EQ(walker.stepCount, 1);
}

TEST_F(MWalkerTest, StampBlendsByAlphaWithTheTopRowFirst)
{
    Canvas canvas(5, 5, 100);
    // Top row: opaque 200, transparent; bottom row: half (128) of 50, opaque 7.
    const Picture part(2, 2, {200, 99, 50, 7}, {255, 0, 128, 255});
    MWalker walker;
    walker.DrawEdaStamp(canvas.layer, canvas.mask, part.image, part.alpha, 2, 2);
    // Centred at (2, 2): the picture covers columns 1..2 and rows 1..2.
    EXPECT_EQ(canvas.Pixel(1, 1)[0], 200);
    EXPECT_EQ(canvas.Pixel(1, 1)[1], 0);
    EXPECT_EQ(canvas.Cover(1, 1), 0);
    EXPECT_EQ(canvas.Pixel(2, 1)[0], 100);
    EXPECT_EQ(canvas.Cover(2, 1), 255);
    // Alpha 128 mixes 128 parts of 50 with 127 parts of the old 100 in integer arithmetic: 19100 /
    // 255 = 74. Green gives 12700 / 255 = 49.
    EXPECT_EQ(canvas.Pixel(1, 2)[0], (128 * 50 + 100 * 127) / 255);
    EXPECT_EQ(canvas.Pixel(1, 2)[1], (100 * 127) / 255);
    EXPECT_EQ(canvas.Cover(1, 2), 255 * 127 / 255);
    EXPECT_EQ(canvas.Pixel(2, 2)[0], 7);
    // Pixels outside the 2 x 2 footprint keep their value of 100.
    EXPECT_EQ(canvas.Pixel(0, 0)[0], 100);
    EXPECT_EQ(canvas.Pixel(3, 3)[0], 100);
}

TEST_F(MWalkerTest, StampWiderThanTheCanvasWrapsItsColumnsAround)
{
    Canvas canvas(3, 1, 0);
    const Picture part(7, 1, {10, 20, 30, 40, 50, 60, 70}, {255, 255, 255, 255, 255, 255, 255});
    MWalker walker;
    walker.DrawEdaStamp(canvas.layer, canvas.mask, part.image, part.alpha, 0, 0);
    // Column j lands on (j - 3) mod 3; later columns overwrite earlier ones.
    EXPECT_EQ(canvas.Pixel(0, 0)[0], 70);
    EXPECT_EQ(canvas.Pixel(1, 0)[0], 50);
    EXPECT_EQ(canvas.Pixel(2, 0)[0], 60);
}

TEST_F(MWalkerTest, StampOfAnIncompletePartDoesNothing)
{
    Canvas canvas(4, 4);
    MWalker walker;
    const Picture part(2, 2, {1, 2, 3, 4}, {255, 255, 255, 255});
    MBytes wrongMask;
    wrongMask.AllocateFilled(3, 255);
    // A 3-byte alpha for a 4-pixel picture is rejected, and so is a 5-byte one: the length must
    // match exactly.
    walker.DrawEdaStamp(canvas.layer, canvas.mask, part.image, wrongMask, 1, 1);
    MBytes longMask;
    longMask.AllocateFilled(5, 255);
    walker.DrawEdaStamp(canvas.layer, canvas.mask, part.image, longMask, 1, 1);
    // An empty picture with an empty alpha stamps nothing.
    walker.DrawEdaStamp(canvas.layer, canvas.mask, MImage(), MBytes(), 1, 1);
    for (const std::uint8_t b : canvas.layer.pixels) {
        EXPECT_EQ(b, 10);
    }
}

class WalkerRecordTest : public TestPlatform {
protected:
    std::string Written(const MWalker& walker)
    {
        const std::string path = TempPath("walker.bin");
        {
            // The inner scope closes the file, so its bytes are written out before ReadWholeFile
            // runs.
            File out(std::fopen(path.c_str(), "wb"));
            EXPECT_EQ(walker.WriteWalkerRecord(out.get()), 0);
        }
        return ReadWholeFile(path);
    }
    int ReadBack(MWalker& walker, const std::string& bytes)
    {
        const std::string path = TempPath("in.bin");
        WriteWholeFile(path, bytes);
        File in(std::fopen(path.c_str(), "rb"));
        // Returns ReadWalkerRecord's result: 0 on success and -1 on a short record, as the tests
        // below expect.
        return walker.ReadWalkerRecord(in.get());
    }
    // Reads a little-endian 32-bit field. Byte offset + 3 is shifted in first, so it ends up as
    // the highest byte.
    static std::int32_t Field(const std::string& bytes, std::size_t offset)
    {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
        }
        return static_cast<std::int32_t>(v);
    }
    // Every field gets a distinct value so it can be found in the bytes. Pen_B 300, y -5 and
    // drawCountdown -2 show that values are written as they are.
    static MWalker Sample(int drawMode)
    {
        MWalker walker;
        walker.drawMode = drawMode;
        walker.direction = 123;
        walker.stepCount = 77;
        walker.x = 640;
        walker.y = -5;
        walker.Variance = 10;
        walker.Pen_R = 1;
        walker.Pen_G = 2;
        walker.Pen_B = 300;
        walker.DrawStep = 4;
        walker.drawCountdown = -2;
        walker.brush.InitBrush(24, 5, 6, 200, 150, 90);
        return walker;
    }
};

TEST_F(WalkerRecordTest, BrushWalkerRecordIs88BytesInFieldOrder)
{
    const std::string bytes = Written(Sample(1));
    ASSERT_EQ(bytes.size(), 88u);
    // The record opens with 20 zero bytes before the first field.
    EXPECT_EQ(bytes.substr(0, 20), std::string(20, '\0'));
    // The fields, in order: drawMode, direction, stepCount, x, y, Variance, Pen_R, Pen_G, Pen_B,
    // DrawStep, drawCountdown, then brush width, height, strength, edge level, density and shape.
    // That makes 20 + 17 * 4 = 88 bytes.
    const std::vector<std::int32_t> expected{1, 123, 77, 640, -5,  10,  1,  2, 300,
                                             4, -2,  5,  6,   200, 150, 90, 24};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Field(bytes, 20 + 4 * i), expected[i]) << "field " << i;
    }
}

TEST_F(WalkerRecordTest, StampWalkerRecordIs64BytesWithoutBrushValues)
{
    const std::string bytes = Written(Sample(0));
    // A stamp record stops after drawCountdown: 20 + 11 * 4 = 64 bytes, with drawCountdown at
    // offset 60.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(Field(bytes, 20), 0);
    EXPECT_EQ(Field(bytes, 60), -2);
}

TEST_F(WalkerRecordTest, RoundTripRestoresFieldsAndRegeneratesTheBrush)
{
    const MWalker original = Sample(1);
    const std::string bytes = Written(original);
    MWalker copy;
    // Reading regenerates the brush masks from random draws. Seeding with 50 again before
    // InitBrush below therefore gives the same masks.
    SeedRandom(50);
    ASSERT_EQ(ReadBack(copy, bytes), 0);
    // Writing the record that was read back reproduces the original bytes.
    EXPECT_EQ(Written(copy), bytes);
    EXPECT_EQ(copy.x, 640);
    EXPECT_EQ(copy.y, -5);
    EXPECT_EQ(copy.brush.shape, 24);
    SeedRandom(50);
    MBrush expected;
    expected.InitBrush(24, 5, 6, 200, 150, 90);
    EXPECT_EQ(copy.brush.masks, expected.masks);
}

TEST_F(WalkerRecordTest, StampRecordLeavesTheBrushAsItWas)
{
    MWalker copy;
    const std::vector<float> before = copy.brush.masks;
    ASSERT_EQ(ReadBack(copy, Written(Sample(0))), 0);
    EXPECT_EQ(copy.drawMode, 0);
    EXPECT_EQ(copy.direction, 123);
    // brushWidth keeps its default of 2 and the masks are untouched, because a stamp record
    // carries no brush values.
    EXPECT_EQ(copy.brush.brushWidth, 2);
    EXPECT_EQ(copy.brush.masks, before);
}

TEST_F(WalkerRecordTest, TruncatedRecordFailsAndLeavesTheWalker)
{
    const std::string bytes = Written(Sample(1));
    // The cuts fall inside the header, inside the common fields, exactly at the stamp length and
    // one byte short of the brush length. A brush record cut at 64 fails even though a stamp
    // record of that length is whole.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{19}, std::size_t{63}, std::size_t{64}, std::size_t{87}}) {
        MWalker walker;
        // On failure the walker keeps every default checked here.
        EXPECT_EQ(ReadBack(walker, bytes.substr(0, length)), -1) << length;
        EXPECT_EQ(walker.direction, 0);
        EXPECT_EQ(walker.drawMode, 1);
        EXPECT_EQ(walker.brush.brushWidth, 2);
    }
}

TEST_F(WalkerRecordTest, LargeBrushFromAFileKeepsItsValuesAndDabsAtMostSixteenSquare)
{
    MWalker large = Sample(1);
    // Width and height 256 and strength 65025 are written and read back unchanged, as the
    // comparison below shows.
    large.brush.InitBrush(1, 256, 256, 65025, 0, 100);
    MWalker walker;
    const std::string record = Written(large);
    ASSERT_EQ(ReadBack(walker, record), 0);
    EXPECT_EQ(Written(walker), record);
    Canvas canvas(64, 64);
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 32, 32);
    int covered = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (canvas.Cover(x, y) != 255) {
                ++covered;
                // The dab stays within columns and rows 24 to 39, a 16-pixel square that starts 8
                // before the centre at (32, 32).
                EXPECT_TRUE(x >= 24 && x < 40 && y >= 24 && y < 40) << x << "," << y;
            }
        }
    }
    EXPECT_GT(covered, 0);
    EXPECT_LE(covered, MBrush::kMostDrawnSide * MBrush::kMostDrawnSide);
}

TEST_F(WalkerRecordTest, HugeBrushValuesFromAFileStayBounded)
{
    MWalker big = Sample(1);
    // Widths and heights near INT_MAX still round-trip through the record, but the read creates no
    // mask storage for them.
    big.brush.brushWidth = 0x7fffffff;
    big.brush.brushHeight = 0x7fffffff;
    MWalker walker;
    ASSERT_EQ(ReadBack(walker, Written(big)), 0);
    EXPECT_FALSE(walker.brush.HasStorage());
    Canvas canvas(4, 4);
    walker.DrawEdaBrush(canvas.layer, canvas.mask, 0, 0);
    // Without storage the dab leaves the mask at 255.
    EXPECT_EQ(canvas.Cover(0, 0), 255);
}
