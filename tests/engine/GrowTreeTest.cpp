#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/GrowTree.h"
#include "engine/MTree.h"
#include "engine/TreeMakers.h"
#include "imaging/ChangedRows.h"
#include "imaging/GaussPick.h"
#include "imaging/Random.h"
#include "platform/TextEncoding.h"
#include "support/TestPlatform.h"

namespace {

using Fields = std::array<std::int32_t, 10>;

Fields FieldsOf(const MGrowItem& item)
{
    return {item.op,        item.angle,     item.length,    item.parent, item.branchParam,
            item.partParam, item.partAngle, item.loopStart, item.endX,   item.endY};
}

// A small opaque square part, so flowers and leaves really draw.
MPartImage SquarePart()
{
    MPartImage part;
    part.image.SetSizeFilled(5, 5, 90);
    part.mask.AllocateFilled(25, 255);
    part.rootX = 2;
    part.rootY = 4;
    return part;
}

class GrowTreeTest : public TestPlatform {
protected:
    GrowTreeTest()
    {
        layer.SetSizeFilled(600, 500, 0);
        mask.AllocateFilled(600 * 500, 255);
    }

    void GiveParts(MTree& t)
    {
        const MPartImage part = SquarePart();
        t.CopyPartImages(part, part, part, part);
    }

    // The default tree of a new 600 x 500 canvas, with parts.
    void BuildDefault(MTree& t)
    {
        GiveParts(t);
        BuildDefaultTree(t, 350, 350, 90);
    }

    bool LayerUntouched() const
    {
        return std::all_of(layer.pixels.begin(), layer.pixels.end(),
                           [](std::uint8_t b) { return b == 0; }) &&
               std::all_of(mask.begin(), mask.end(), [](std::uint8_t b) { return b == 255; });
    }

    MTree tree;
    MImage layer;
    MBytes mask;
    SpawnRecord spawn;
};

TEST_F(GrowTreeTest, EmptyProgramHasEndedAtOnce)
{
    spawn.count = 2;
    const std::uint32_t before = RandomState();
    EXPECT_EQ(GrowTree(tree, layer, mask, 200, spawn), kProgramEnded);
    EXPECT_EQ(spawn.count, 0);
    EXPECT_EQ(RandomState(), before);
    EXPECT_TRUE(LayerUntouched());
}

TEST_F(GrowTreeTest, DefaultTreeProgram)
{
    // The built-in program item by item: op, angle, length, parent, branchParam, partParam,
    // partAngle, loopStart, endX, endY.
    static const std::array<Fields, 49> kItems = {
        Fields{100, 0, 0, 0, 2, 0, 0, 0, 0, 0},      // 0
        Fields{100, 25, 15, 0, 2, 0, 0, 0, 0, 0},    // 1
        Fields{100, -25, 15, 0, 2, 0, 0, 0, 0, 0},   // 2
        Fields{102, 0, 0, 1, 0, 0, 45, 0, 0, 0},     // 3
        Fields{102, 0, 0, 1, 0, 0, -45, 0, 0, 0},    // 4
        Fields{102, 0, 0, 1, 0, 0, 115, 0, 0, 0},    // 5
        Fields{102, 0, 0, 1, 0, 0, -115, 0, 0, 0},   // 6
        Fields{100, 25, 13, 1, 5, 0, 0, 0, 0, 0},    // 7
        Fields{102, 0, 0, 2, 0, 0, 45, 0, 0, 0},     // 8
        Fields{102, 0, 0, 2, 0, 0, -45, 0, 0, 0},    // 9
        Fields{102, 0, 0, 2, 0, 0, 115, 0, 0, 0},    // 10
        Fields{102, 0, 0, 2, 0, 0, -115, 0, 0, 0},   // 11
        Fields{100, -25, 13, 2, 5, 0, 0, 0, 0, 0},   // 12
        Fields{102, 0, 0, 7, 0, 0, 45, 0, 0, 0},     // 13
        Fields{102, 0, 0, 7, 0, 0, -45, 0, 0, 0},    // 14
        Fields{102, 0, 0, 7, 0, 0, 115, 0, 0, 0},    // 15
        Fields{102, 0, 0, 7, 0, 0, -115, 0, 0, 0},   // 16
        Fields{100, 25, 13, 7, 5, 0, 0, 0, 0, 0},    // 17
        Fields{102, 0, 0, 12, 0, 0, 45, 0, 0, 0},    // 18
        Fields{102, 0, 0, 12, 0, 0, -45, 0, 0, 0},   // 19
        Fields{102, 0, 0, 12, 0, 0, 115, 0, 0, 0},   // 20
        Fields{102, 0, 0, 12, 0, 0, -115, 0, 0, 0},  // 21
        Fields{100, -25, 13, 12, 5, 0, 0, 0, 0, 0},  // 22
        Fields{102, 0, 0, 17, 0, 0, 45, 0, 0, 0},    // 23
        Fields{102, 0, 0, 17, 0, 0, -45, 0, 0, 0},   // 24
        Fields{102, 0, 0, 17, 0, 0, 115, 0, 0, 0},   // 25
        Fields{102, 0, 0, 17, 0, 0, -115, 0, 0, 0},  // 26
        Fields{100, 25, 13, 17, 5, 0, 0, 0, 0, 0},   // 27
        Fields{102, 0, 0, 22, 0, 0, 45, 0, 0, 0},    // 28
        Fields{102, 0, 0, 22, 0, 0, -45, 0, 0, 0},   // 29
        Fields{102, 0, 0, 22, 0, 0, 115, 0, 0, 0},   // 30
        Fields{102, 0, 0, 22, 0, 0, -115, 0, 0, 0},  // 31
        Fields{103, -25, 15, 22, 0, 0, 0, 2, 0, 0},  // 32
        Fields{102, 0, 0, 27, 0, 0, 45, 0, 0, 0},    // 33
        Fields{102, 0, 0, 27, 0, 0, -45, 0, 0, 0},   // 34
        Fields{102, 0, 0, 27, 0, 0, 115, 0, 0, 0},   // 35
        Fields{102, 0, 0, 27, 0, 0, -115, 0, 0, 0},  // 36
        Fields{100, 25, 13, 27, 5, 0, 0, 0, 0, 0},   // 37
        Fields{102, 0, 0, 37, 0, 0, 45, 0, 0, 0},    // 38
        Fields{102, 0, 0, 37, 0, 0, -45, 0, 0, 0},   // 39
        Fields{102, 0, 0, 37, 0, 0, 115, 0, 0, 0},   // 40
        Fields{102, 0, 0, 37, 0, 0, -115, 0, 0, 0},  // 41
        Fields{100, 25, 13, 37, 6, 0, 0, 0, 0, 0},   // 42
        Fields{102, 0, 0, 42, 0, 0, 45, 0, 0, 0},    // 43
        Fields{102, 0, 0, 42, 0, 0, -45, 0, 0, 0},   // 44
        Fields{102, 0, 0, 42, 0, 0, 115, 0, 0, 0},   // 45
        Fields{102, 0, 0, 42, 0, 0, -115, 0, 0, 0},  // 46
        Fields{101, 10, 10, 42, 0, 0, 0, 0, 0, 0},   // 47
        Fields{103, 25, 45, 42, 0, 0, 0, 0, 0, 0},   // 48
    };
    BuildDefault(tree);
    EXPECT_EQ(Cp932ToUtf8(tree.name), "オキナワマツバボタン");
    EXPECT_EQ(tree.Type, 0);
    EXPECT_EQ(tree.HeniFlag, 0);
    ASSERT_EQ(tree.itemCount(), kItems.size());
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        EXPECT_EQ(FieldsOf(tree.items[i]), kItems[i]) << "item " << i;
    }
}

TEST_F(GrowTreeTest, DefaultTreeFirstItems)
{
    BuildDefault(tree);
    tree.GrowSpeed = 100;  // one requested step is one walker step
    // Item 0 fires before the first step, at the starting point; item 1 begins there, turned by
    // +25 degrees. Variance 1 never turns the walker on its own.
    ASSERT_EQ(GrowTree(tree, layer, mask, 1, spawn), 0);
    EXPECT_EQ(tree.items[0].endX, 350);
    EXPECT_EQ(tree.items[0].endY, 350);
    EXPECT_EQ(tree.programPos, 1u);
    EXPECT_EQ(tree.Eda.direction, 115);
    EXPECT_EQ(tree.Eda.stepCount, 1);
    // Item 1 fires after its 15 steps; item 2 begins at item 0's end, turned by -50.
    ASSERT_EQ(GrowTree(tree, layer, mask, 15, spawn), 0);
    EXPECT_EQ(tree.programPos, 2u);
    EXPECT_EQ(tree.Eda.direction, 65);
    EXPECT_LT(tree.items[1].endX, 350);  // heading 115 leans left
    EXPECT_EQ(tree.items[1].endY, 350 - 15);
    EXPECT_EQ(tree.Eda.stepCount, 1);
    // After item 2 the first leaf begins at item 1's end: heading 90, straight up, so the leaf
    // (length 0) fires one step above that end point.
    ASSERT_EQ(GrowTree(tree, layer, mask, 15, spawn), 0);
    EXPECT_EQ(tree.programPos, 3u);
    EXPECT_EQ(tree.Eda.direction, 90);
    ASSERT_EQ(GrowTree(tree, layer, mask, 1, spawn), 0);
    EXPECT_EQ(tree.programPos, 4u);
    EXPECT_EQ(tree.items[3].endX, tree.items[1].endX);
    EXPECT_EQ(tree.items[3].endY, tree.items[1].endY - 1);
    EXPECT_FALSE(LayerUntouched());
}

TEST_F(GrowTreeTest, DefaultTreeEndsAfter227StepsWithTwoLoopPoints)
{
    BuildDefault(tree);
    MTree copy;
    BuildDefault(copy);
    const std::uint32_t seed = RandomState();
    ASSERT_EQ(GrowTree(tree, layer, mask, 5000, spawn), kProgramEnded);  // 400 steps allowed
    EXPECT_EQ(tree.programPos, 49u);
    ASSERT_EQ(spawn.count, 2);
    EXPECT_EQ(spawn.loopStart[0], 2);
    EXPECT_EQ(spawn.loopStart[1], 0);
    EXPECT_EQ(spawn.x[1], tree.items[48].endX);
    EXPECT_EQ(spawn.y[1], tree.items[48].endY);
    EXPECT_EQ(tree.Eda.stepCount, 45);

    // The same tree with exactly 227 steps has not yet fired its last item.
    SeedRandom(seed);
    copy.GrowSpeed = 100;
    ASSERT_EQ(GrowTree(copy, layer, mask, 227, spawn), 0);
    EXPECT_EQ(copy.programPos, 48u);
    ASSERT_EQ(GrowTree(copy, layer, mask, 1, spawn), kProgramEnded);
    EXPECT_EQ(spawn.count, 1);
    EXPECT_EQ(copy.Eda.stepCount, 45);  // it ended without a further step
    EXPECT_EQ(GrowTree(copy, layer, mask, 1, spawn), kProgramEnded);
}

TEST_F(GrowTreeTest, DefaultTreeGrowthMakesExactlyItsDraws)
{
    // 227 walker steps, each a turn pick, a turn sign and a move draw; a brush dab (one frame draw)
    // at steps 1, 6, ..., 226; each of the 36 leaf stamps draws a magnitude and a sign for each of
    // its three jitters (10 in a fresh part image); the flower's jitters were cleared by the
    // built-in tree, and branch and loop items draw nothing.
    BuildDefault(tree);
    const std::uint32_t start = RandomState();
    ASSERT_EQ(GrowTree(tree, layer, mask, 5000, spawn), kProgramEnded);
    const std::uint32_t after = RandomState();
    SeedRandom(start);
    for (int i = 0; i < 227 * 3 + 46 + 36 * 6; ++i) {
        NextRandom();
    }
    EXPECT_EQ(after, RandomState());
}

// GrowSpeed scales the requested steps: max(1, requested * GrowSpeed / 100), with GrowSpeed held to
// 0..1000 (the fastest a tree can be given), so that no file makes one call walk for millions of
// steps.
struct Speed {
    int growSpeed;
    int requested;
    int steps;
};

class GrowSpeedTest : public GrowTreeTest, public ::testing::WithParamInterface<Speed> {};

TEST_P(GrowSpeedTest, ScalesTheWalkerSteps)
{
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AddBranchItem(0, 100000, 0, 0);
    tree.GrowSpeed = GetParam().growSpeed;
    ASSERT_EQ(GrowTree(tree, layer, mask, GetParam().requested, spawn), 0);
    EXPECT_EQ(tree.Eda.stepCount, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Table, GrowSpeedTest,
                         ::testing::Values(Speed{8, 200, 16}, Speed{8, 300, 24}, Speed{8, 5, 1},
                                           Speed{100, 7, 7}, Speed{0, 200, 1}, Speed{-50, 200, 1},
                                           Speed{1000, 200, 2000}, Speed{1001, 200, 2000},
                                           Speed{10000000, 200, 2000}, Speed{INT_MAX, 300, 3000},
                                           // unclamped, 200 times this wraps to 2147483496
                                           Speed{-10737419, 200, 1}, Speed{INT_MIN, 201, 1}));

TEST_F(GrowTreeTest, ProgramEndingOnABranchMakesNoFurtherStep)
{
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AddBranchItem(0, 3, 0, 0);
    tree.GrowSpeed = 100;
    EXPECT_EQ(GrowTree(tree, layer, mask, 50, spawn), kProgramEnded);
    EXPECT_EQ(tree.Eda.stepCount, 3);
    EXPECT_EQ(tree.Eda.x, tree.items[1].endX);
    EXPECT_EQ(tree.Eda.y, tree.items[1].endY);
}

TEST_F(GrowTreeTest, FourthLoopPointIsReportedAndDropped)
{
    tree.AddBranchItem(0, 0, 0, 0);
    for (int i = 1; i <= 5; ++i) {
        tree.AddLoopItem(0, 0, 0, i);
    }
    tree.GrowSpeed = 100;
    EXPECT_EQ(GrowTree(tree, layer, mask, 100, spawn), kProgramEnded);
    EXPECT_EQ(spawn.count, 3);
    EXPECT_EQ(spawn.loopStart, (std::array<std::int32_t, 3>{1, 2, 3}));
    ASSERT_EQ(platform.messages.size(), 2u);  // the fourth and the fifth
    EXPECT_EQ(platform.messages[0].text, "value = -20");
}

TEST_F(GrowTreeTest, UnknownOpFiresAgainAtEveryStep)
{
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AppendItem(MGrowItem{7, 0, 2, 0});
    tree.GrowSpeed = 100;
    EXPECT_EQ(GrowTree(tree, layer, mask, 10, spawn), 0);
    EXPECT_EQ(tree.programPos, 1u);
    EXPECT_EQ(tree.Eda.stepCount, 10);
    EXPECT_EQ(tree.items[1].endX, tree.Eda.x - 1);  // recorded one step before the last
}

// Items read from a file are used as they are: none of these may read outside the program, divide
// by zero or run on.
TEST_F(GrowTreeTest, ParentOutsideTheProgramStartsWhereTheWalkerIs)
{
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AppendItem(MGrowItem{OpBranch, 0, 4, 0});
    tree.AppendItem(MGrowItem{OpBranch, 0, 5, 99});
    tree.AppendItem(MGrowItem{OpBranch, 0, 5, -3});
    tree.GrowSpeed = 100;
    tree.Eda.x = 10;
    tree.Eda.y = 20;
    tree.Eda.Variance = 0;  // heading 0: every step is x + 1
    EXPECT_EQ(GrowTree(tree, layer, mask, 100, spawn), kProgramEnded);
    EXPECT_EQ(tree.items[1].endX, 14);
    EXPECT_EQ(tree.items[2].endX, 19);  // went on from item 1's end
    EXPECT_EQ(tree.items[3].endX, 24);
    EXPECT_EQ(tree.items[3].endY, 20);
}

TEST_F(GrowTreeTest, ExtremeLengthsAnglesAndHeadings)
{
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AppendItem(MGrowItem{OpBranch, INT_MAX, -5, 0});
    tree.AppendItem(MGrowItem{OpLeaf, INT_MIN, INT_MIN, 1, 0, 0, INT_MAX});
    tree.AppendItem(MGrowItem{OpBranch, 12345, INT_MAX, 1});
    GiveParts(tree);
    tree.GrowSpeed = 100;
    tree.Eda.direction = 1000000;
    EXPECT_EQ(GrowTree(tree, layer, mask, 500, spawn), 0);  // the last item never ends
    EXPECT_EQ(tree.programPos, 3u);
    EXPECT_EQ(tree.Eda.stepCount, 498);  // items 0, 1 and 2 fired in the first three passes
    tree.programPos = 4000000000u;
    EXPECT_EQ(GrowTree(tree, layer, mask, 500, spawn), kProgramEnded);
}

TEST_F(GrowTreeTest, SlotsWithoutImagesOrPixelsStampNothing)
{
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AddFlowerItem(0, 0, 0, 0, 0);
    tree.AddLeafItem(0, 0, 0, 0, 0);
    tree.Eda.brush.InitBrush(1, 0, 0, 0, 0, 0);  // a brush that paints nothing
    tree.Eda.drawMode = MWalker::kStampMode;     // and an empty branch slot
    tree.GrowSpeed = 100;
    EXPECT_EQ(GrowTree(tree, layer, mask, 10, spawn), kProgramEnded);
    tree.AllocPartSlot(PartSlot::Hana, 1);  // images without pixels
    tree.AllocPartSlot(PartSlot::Happa, 1);
    tree.AllocPartSlot(PartSlot::Eda, 1);
    tree.programPos = 0;
    EXPECT_EQ(GrowTree(tree, layer, mask, 10, spawn), kProgramEnded);
    EXPECT_TRUE(LayerUntouched());
}

TEST_F(GrowTreeTest, LoopTreeFromItem32CopiesTheSubtreeOfItem2)
{
    BuildDefault(tree);
    GrowTree(tree, layer, mask, 5000, spawn);
    ASSERT_GE(spawn.count, 1);
    ASSERT_EQ(spawn.loopStart[0], 2);
    MTree child;
    child.status = 2;
    const std::uint32_t before = RandomState();
    ASSERT_EQ(MakeLoopTree(child, tree, spawn, 0), 0);
    SeedRandom(before);
    EXPECT_EQ(child.Eda.direction, NextRandom() % 360);
    EXPECT_EQ(child.startX, spawn.x[0]);
    EXPECT_EQ(child.startY, spawn.y[0]);
    EXPECT_EQ(child.name, tree.name);
    EXPECT_EQ(child.Inherited().StepVariance, 5000);
    EXPECT_TRUE(platform.messages.empty());

    const std::vector<std::uint32_t> source = {2,  8,  9,  10, 11, 12, 18, 19,
                                               20, 21, 22, 28, 29, 30, 31, 32};
    const std::vector<std::int32_t> parents = {0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 10, 10, 10, 10, 10};
    ASSERT_EQ(child.itemCount(), source.size());
    EXPECT_EQ(FieldsOf(child.items[0]), (Fields{100, -25, 0, 0, 2, 0, 0, 0, 0, 0}));
    for (std::size_t i = 1; i < source.size(); ++i) {
        MGrowItem expected = tree.items[source[i]];  // end points copied too
        expected.parent = parents[i];
        if (expected.op == OpLoop) {
            expected.loopStart = 0;
        }
        EXPECT_EQ(FieldsOf(child.items[i]), FieldsOf(expected)) << "copy " << i;
    }
    EXPECT_EQ(child.items.back().op, OpLoop);
}

TEST_F(GrowTreeTest, LoopTreeFromItem48CopiesTheWholeProgram)
{
    // Item 48's loop restarts at item 0: the copy is the whole program, level by level, which for
    // the built-in program is its own order; item 32's copy restarts at the root too.
    BuildDefault(tree);
    SpawnRecord points;
    points.count = 1;
    points.x[0] = 7;
    points.y[0] = 9;
    points.loopStart[0] = 0;
    MTree child;
    ASSERT_EQ(MakeLoopTree(child, tree, points, 0), 0);
    ASSERT_EQ(child.itemCount(), 49u);
    for (std::uint32_t i = 0; i < 49; ++i) {
        MGrowItem expected = tree.items[i];
        if (i == 32) {
            expected.loopStart = 0;
        }
        EXPECT_EQ(FieldsOf(child.items[i]), FieldsOf(expected)) << i;
    }
    EXPECT_EQ((std::array{child.startX, child.startY, child.Eda.x, child.Eda.y}),
              (std::array{7, 9, 7, 9}));
}

TEST_F(GrowTreeTest, LoopTreeCopiesEveryBranchOfAWideLevel)
{
    tree.AddBranchItem(0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        tree.AddBranchItem(i, 3, 0, 0);  // items 1-8, all children of the root
    }
    for (int i = 1; i <= 8; ++i) {
        tree.AddLeafItem(0, 0, i, 0, 45);  // one leaf on each
    }
    SpawnRecord points;
    points.count = 1;
    MTree child;
    MakeLoopTree(child, tree, points, 0);
    EXPECT_EQ(child.itemCount(), 17u);
}

TEST_F(GrowTreeTest, LoopStartThatIsNotABranchIsReportedAndStillMakesATree)
{
    BuildDefault(tree);
    SpawnRecord points;
    points.count = 1;
    points.loopStart[0] = 3;  // a leaf
    MTree child;
    MakeLoopTree(child, tree, points, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "value = 102");
    EXPECT_EQ(FieldsOf(child.items[0]), (Fields{100, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(child.itemCount(), 1u);  // nothing hangs from a leaf
}

TEST_F(GrowTreeTest, LoopStartOutsideTheProgramMakesARootAlone)
{
    BuildDefault(tree);
    for (const int start : {49, -1, INT_MAX}) {
        SpawnRecord points;
        points.loopStart[0] = start;
        MTree child;
        EXPECT_EQ(MakeLoopTree(child, tree, points, 0), 0);
        ASSERT_EQ(child.itemCount(), 1u);
        EXPECT_EQ(FieldsOf(child.items[0]), (Fields{100, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(platform.messages.size(), 3u);  // "value = 0" for each
    MTree child;
    const std::uint32_t before = RandomState();
    EXPECT_EQ(MakeLoopTree(child, tree, spawn, 3), -1);
    EXPECT_EQ(RandomState(), before);
}

TEST_F(GrowTreeTest, LoopTreeCopyEndsOnParentCycles)
{
    // Items 1 and 2 name each other as parents, item 3 names itself.
    tree.AllocProgram(4);
    tree.items[0] = MGrowItem{OpBranch};
    tree.items[1] = MGrowItem{OpBranch, 0, 1, 2};
    tree.items[2] = MGrowItem{OpBranch, 0, 1, 1};
    tree.items[3] = MGrowItem{OpBranch, 0, 1, 3};
    for (const int start : {1, 3}) {
        SpawnRecord points;
        points.loopStart[0] = start;
        MTree child;
        MakeLoopTree(child, tree, points, 0);
        EXPECT_LE(child.itemCount(), 4u);
    }
}

TEST_F(GrowTreeTest, SpreadCopyOfAGroundedTreeStartsOnTheBottomRow)
{
    BuildDefault(tree);
    tree.Type = MTree::kTypeGrounded;
    tree.HeniFlag = 1;
    GrowTree(tree, layer, mask, 5000, spawn);
    MTree child;
    const std::uint32_t before = RandomState();
    ASSERT_EQ(MakeSpreadTree(child, tree, 600, 500), 0);
    SeedRandom(before);
    int dx = GaussPick(42, 5000, 600);
    GaussPick(42, 5000, 500);
    NextRandom();  // the heading, replaced by 90
    dx = NextRandom() % 2 == 1 ? -dx : dx;
    EXPECT_EQ(child.startX, ((350 + dx) % 600 + 600) % 600);
    EXPECT_EQ(child.startY, 499);
    EXPECT_EQ(child.Eda.direction, 90);
    EXPECT_EQ(child.Type, 1);
    EXPECT_EQ(child.HeniFlag, 1);
    // BuhinLenVariety 1 keeps every length (rand() % 1 is 0); item 0 loses its angle.
    ASSERT_EQ(child.itemCount(), 49u);
    EXPECT_EQ(FieldsOf(child.items[0]), (Fields{100, 0, 0, 0, 2, 0, 0, 0, 0, 0}));
    for (std::uint32_t i = 1; i < 49; ++i) {
        EXPECT_EQ(FieldsOf(child.items[i]), FieldsOf(tree.items[i])) << i;
    }
}

TEST_F(GrowTreeTest, SpreadCopyOfAFreeTreeIsDisplacedInBothAxes)
{
    BuildDefault(tree);
    tree.startX = 590;  // far enough right that a positive step wraps to the left edge
    tree.startY = 5;
    // A brush without cells: regenerating it for the copy draws nothing.
    tree.Eda.brush.InitBrush(1, 0, 0, 0, 0, 0);
    MTree child;
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SeedRandom(seed);
        ASSERT_EQ(MakeSpreadTree(child, tree, 600, 500), 0);
        // Both displacements, the heading, then the sign of x and the sign of y.
        SeedRandom(seed);
        int dx = GaussPick(42, 5000, 600);
        int dy = GaussPick(42, 5000, 500);
        const int heading = NextRandom() % 360;
        dx = NextRandom() % 2 == 1 ? -dx : dx;
        dy = NextRandom() % 2 == 1 ? -dy : dy;
        EXPECT_EQ(child.startX, ((590 + dx) % 600 + 600) % 600) << seed;
        EXPECT_EQ(child.startY, ((5 + dy) % 500 + 500) % 500) << seed;
        EXPECT_EQ(child.Eda.direction, heading) << seed;
        EXPECT_EQ((std::array{child.Eda.x, child.Eda.y}), (std::array{child.startX, child.startY}));
    }
}

TEST_F(GrowTreeTest, SpreadCopyJittersLengthsAndKeepsThemPositive)
{
    BuildDefault(tree);
    tree.BuhinLenVariety = 30;
    MTree child;
    MakeSpreadTree(child, tree, 600, 500);
    bool changed = false;
    for (std::uint32_t i = 1; i < 49; ++i) {
        const int original = tree.items[i].length;
        const int length = child.items[i].length;
        if (original == 0) {
            EXPECT_EQ(length, 0);
            continue;
        }
        EXPECT_GE(length, 1);
        EXPECT_LE(length, original + 29);
        EXPECT_GE(length, std::max(1, original - 29));
        changed = changed || length != original;
    }
    EXPECT_TRUE(changed);
    EXPECT_GE(child.startX, 0);
    EXPECT_LT(child.startX, 600);
    EXPECT_GE(child.startY, 0);
    EXPECT_LT(child.startY, 500);
}

TEST_F(GrowTreeTest, SpreadCopyWithoutLengthVarietyStillDrawsTheSigns)
{
    BuildDefault(tree);
    MTree child;  // (constructing a walker draws for its brush)
    const std::uint32_t before = RandomState();
    tree.BuhinLenVariety = 0;
    MakeSpreadTree(child, tree, 600, 500);
    const std::uint32_t withoutVariety = RandomState();
    for (std::uint32_t i = 1; i < 49; ++i) {
        EXPECT_EQ(child.items[i].length, std::max(tree.items[i].length, 0)) << i;
    }
    // With a variety of 1 each item with a length makes one more draw (its remainder).
    tree.BuhinLenVariety = 1;
    SeedRandom(before);
    MakeSpreadTree(child, tree, 600, 500);
    const std::uint32_t withVariety = RandomState();
    SeedRandom(withoutVariety);
    for (const MGrowItem& item : tree.items) {
        if (&item != &tree.items[0] && item.length > 0) {
            NextRandom();
        }
    }
    EXPECT_EQ(RandomState(), withVariety);
}

TEST_F(GrowTreeTest, SpreadCopyOfAnEmptyProgramIsEmpty)
{
    tree.StepOfPosition = 42;
    tree.StepVariance = 5000;
    MTree child;
    child.AddBranchItem(0, 0, 0, 0);
    ASSERT_EQ(MakeSpreadTree(child, tree, 600, 500), 0);
    EXPECT_EQ(child.itemCount(), 0u);
    MakeSpreadTree(child, tree, 0, 0);  // no canvas: nothing to wrap into, nothing divided
    EXPECT_EQ(child.itemCount(), 0u);
}

}  // namespace

// A tree growing across the top and bottom edges, with its brush or with a branch picture: every
// row whose bytes changed is among the rows GrowTree marked (writers rely on it to skip the rest).
TEST_F(GrowTreeTest, EveryRowDrawnOnIsMarkedAsChanged)
{
    for (const int drawMode : {MWalker::kBrushMode, MWalker::kStampMode}) {
        MTree grown;
        BuildDefault(grown);
        BuildDefaultTree(grown, 300, 4, 90);
        grown.Eda.drawMode = drawMode;
        SeedRandom(11);
        int calls = 0;
        do {
            MImage before;
            before.SetSize(layer.width, layer.height);
            std::copy(layer.pixels.begin(), layer.pixels.end(), before.pixels.begin());
            MBytes maskBefore;
            maskBefore.CopyFrom(mask);
            ChangedRows changed;
            changed.Reset(layer.height);
            const int result = GrowTree(grown, layer, mask, 60, spawn, &changed);
            for (std::int32_t row = 0; row < layer.height; ++row) {
                const std::int32_t memoryRow = layer.height - 1 - row;
                const bool differs =
                    !std::equal(layer.pixels.begin() + memoryRow * layer.stride,
                                layer.pixels.begin() + (memoryRow + 1) * layer.stride,
                                before.pixels.begin() + memoryRow * layer.stride) ||
                    !std::equal(mask.begin() + memoryRow * layer.width,
                                mask.begin() + (memoryRow + 1) * layer.width,
                                maskBefore.begin() + memoryRow * layer.width);
                EXPECT_TRUE(!differs || changed.AnyIn(row, row + 1))
                    << "mode " << drawMode << " call " << calls << " row " << row;
            }
            if (calls == 0) {
                EXPECT_FALSE(changed.AnyIn(200, 300));  // far from the young tree: not marked
            }
            if (result == kProgramEnded) {
                break;
            }
        } while (++calls < 40);
        EXPECT_FALSE(LayerUntouched());
    }
}
