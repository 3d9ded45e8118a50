/*
 * Checks MTree, the grow-program record. The tests cover how branch, flower, leaf and loop items
 * are appended and checked against their parent, and how the four part-image slots are allocated,
 * freed and copied. They also cover how InitNewTree, InitTreeFrom, PlantTree and CopyFrom reset or
 * take over growth parameters and the Eda walker. Each test gets a fresh MTree from the fixture,
 * which is built on TestPlatform. ThreeBranches gives the item list a root and two child branches,
 * so parent checks have earlier branches to name. FieldsOf flattens an item's ten integer fields
 * so that whole items compare in one expectation.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/MTree.h"
#include "engine/SampleTrees.h"
#include "imaging/Random.h"
#include "support/TestPlatform.h"

namespace {

using Fields = std::array<std::int32_t, 10>;

// The order here fixes the order of every Fields literal below: op, angle, length, parent, branch
// parameter, part parameter, part angle, loop start, end x, end y.
Fields FieldsOf(const MGrowItem& item)
{
    return {item.op,        item.angle,     item.length,    item.parent, item.branchParam,
            item.partParam, item.partAngle, item.loopStart, item.endX,   item.endY};
}

class MTreeTest : public TestPlatform {
protected:
    // Item 0 and two branches from it.
    void ThreeBranches()
    {
        // ASSERT_EQ inside a void helper only returns from the helper, so a failure here is
        // recorded but the calling test carries on.
        ASSERT_EQ(tree.AddBranchItem(0, 0, 0, 2), 0);
        // The third argument is the parent, so both children hang from item 0, and items 0, 1 and
        // 2 are all branches later items can name.
        ASSERT_EQ(tree.AddBranchItem(25, 15, 0, 2), 0);
        ASSERT_EQ(tree.AddBranchItem(-25, 15, 0, 2), 0);
    }

    // gtest builds a new fixture object for every test, so each test starts from an empty tree.
    MTree tree;
};

TEST_F(MTreeTest, NewRecordIsEmptyWithADefaultWalker)
{
    EXPECT_EQ(tree.itemCount(), 0u);
    EXPECT_EQ(tree.status, 0);
    EXPECT_EQ(tree.programPos, 0u);
    EXPECT_EQ(tree.partHeld, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    // An empty slot gives null from SlotImage and 0 in its partHeld entry; the two are expected to
    // agree throughout.
    EXPECT_EQ(tree.SlotImage(PartSlot::Hana), nullptr);
    EXPECT_EQ(tree.Eda.drawMode, MWalker::kBrushMode);
    EXPECT_EQ(tree.Eda.brush.brushWidth, 2);
}

TEST_F(MTreeTest, FirstBranchIgnoresLengthAndParent)
{
    // For the first item, length 15 and parent 3 are dropped to 0 while angle 25 and branch
    // parameter 2 are kept.
    EXPECT_EQ(tree.AddBranchItem(25, 15, 3, 2), 0);
    ASSERT_EQ(tree.itemCount(), 1u);
    // Op 100 marks an item added by AddBranchItem.
    EXPECT_EQ(FieldsOf(tree.items[0]), (Fields{100, 25, 0, 0, 2, 0, 0, 0, 0, 0}));
}

TEST_F(MTreeTest, FlowerLeafAndLoopNeedAProgram)
{
    // With no items there is no branch to hang a flower, leaf or loop on, so each call returns
    // kEmptyProgram and leaves the list empty.
    EXPECT_EQ(tree.AddFlowerItem(0, 0, 0, 0, 0), MTree::kEmptyProgram);
    EXPECT_EQ(tree.AddLeafItem(0, 0, 0, 0, 0), MTree::kEmptyProgram);
    EXPECT_EQ(tree.AddLoopItem(0, 0, 0, 0), MTree::kEmptyProgram);
    EXPECT_EQ(tree.itemCount(), 0u);
}

TEST_F(MTreeTest, ParentMustBeAnEarlierBranch)
{
    ThreeBranches();
    // Item 1 is a branch, so this leaf becomes item 3.
    ASSERT_EQ(tree.AddLeafItem(0, 0, 1, 0, 45), 0);                  // item 3, a leaf
    EXPECT_EQ(tree.AddLeafItem(0, 0, 4, 0, 45), MTree::kBadParent);  // not yet an item
    EXPECT_EQ(tree.AddLeafItem(0, 0, 3, 0, 45), MTree::kBadParent);  // a leaf
    // A negative parent is rejected just like one past the end.
    EXPECT_EQ(tree.AddLeafItem(0, 0, -1, 0, 45), MTree::kBadParent);
    // AddBranchItem applies the same parent rule once the list has items, so a leaf cannot carry a
    // branch.
    EXPECT_EQ(tree.AddBranchItem(0, 5, 3, 0), MTree::kBadParent);
    EXPECT_EQ(tree.AddFlowerItem(0, 5, 99, 0, 0), MTree::kBadParent);
    EXPECT_EQ(tree.AddLoopItem(0, 5, 3, 0), MTree::kBadParent);
    // Only the one valid leaf was added; every rejected call leaves the list at 4 items.
    EXPECT_EQ(tree.itemCount(), 4u);
}

TEST_F(MTreeTest, AddedItemsCarryOnlyTheirFields)
{
    ThreeBranches();
    ASSERT_EQ(tree.AddLeafItem(0, 0, 1, 0, -45), 0);
    // Leaf items take op 102 and keep angle, length, parent, part parameter and part angle; the
    // branch parameter and loop start stay 0.
    EXPECT_EQ(FieldsOf(tree.items[3]), (Fields{102, 0, 0, 1, 0, 0, -45, 0, 0, 0}));
    ASSERT_EQ(tree.AddFlowerItem(10, 10, 2, 7, 30), 0);
    // Flower items take op 101 and have the same field set as leaves.
    EXPECT_EQ(FieldsOf(tree.items[4]), (Fields{101, 10, 10, 2, 0, 7, 30, 0, 0, 0}));
    // These calls fill items 5 to 22, so item 22 exists and is a branch that the loop can name as
    // its parent.
    for (int i = 5; i <= 22; ++i) {
        ASSERT_EQ(tree.AddBranchItem(0, 13, 2, 5), 0);
    }
    ASSERT_EQ(tree.AddLoopItem(-25, 15, 22, 2), 0);
    // Loop items take op 103, and their last argument goes into loopStart rather than into a part
    // field.
    EXPECT_EQ(FieldsOf(tree.items.back()), (Fields{103, -25, 15, 22, 0, 0, 0, 2, 0, 0}));
}

TEST_F(MTreeTest, AllocProgramGivesZeroItems)
{
    ThreeBranches();
    // The three branches do not survive: afterwards there are exactly five items and every one is
    // all zero.
    tree.AllocProgram(5);
    ASSERT_EQ(tree.itemCount(), 5u);
    for (const MGrowItem& item : tree.items) {
        EXPECT_EQ(FieldsOf(item), Fields{});
    }
    tree.ClearProgram();
    EXPECT_EQ(tree.itemCount(), 0u);
}

TEST_F(MTreeTest, PartSlotsTrackWhatTheyHold)
{
    // Happa is entry 2 of partHeld. The second argument 1 asks for an image to be made.
    tree.AllocPartSlot(PartSlot::Happa, 1);
    EXPECT_EQ(tree.partHeld, (std::array<std::uint8_t, 4>{0, 0, 1, 0}));
    ASSERT_NE(tree.SlotImage(PartSlot::Happa), nullptr);
    // A newly made part image has hueJitter 10; the tests use this to tell a fresh image from an
    // altered one.
    EXPECT_EQ(tree.SlotImage(PartSlot::Happa)->hueJitter, 10);  // a fresh part image
    tree.SlotImage(PartSlot::Happa)->rootX = 9;
    // Allocating a slot that already holds an image discards the old one, so the rootX of 9 set
    // above reads back as 0.
    tree.AllocPartSlot(PartSlot::Happa, 1);  // replaced by a fresh image
    EXPECT_EQ(tree.SlotImage(PartSlot::Happa)->rootX, 0);
    tree.FreePartSlot(PartSlot::Happa);
    // Freeing a slot that holds nothing is allowed and leaves partHeld unchanged.
    tree.FreePartSlot(PartSlot::Eda);  // never held: nothing to release
    EXPECT_EQ(tree.partHeld, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(tree.SlotImage(PartSlot::Happa), nullptr);
    // A second argument of 0 leaves the Hana slot (entry 0) empty.
    tree.AllocPartSlot(PartSlot::Hana, 0);
    EXPECT_EQ(tree.partHeld[0], 0);
}

// Builds a 3 x 2 image filled with rootX as its byte value and a 6-byte mask, so each copy can be
// recognised both by rootX and by its first pixel.
MPartImage SmallPart(int rootX)
{
    MPartImage part;
    part.image.SetSizeFilled(3, 2, static_cast<std::uint8_t>(rootX));
    part.mask.AllocateFilled(6, 200);
    part.rootX = rootX;
    return part;
}

TEST_F(MTreeTest, CopyPartImagesFillsAllFourSlots)
{
    const std::array<MPartImage, 4> parts{SmallPart(1), SmallPart(2), SmallPart(3), SmallPart(4)};
    // Argument i lands in the slot numbered i, so the slot with index i ends with rootX i + 1.
    tree.CopyPartImages(parts[0], parts[1], parts[2], parts[3]);
    EXPECT_EQ(tree.partHeld, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    for (int i = 0; i < 4; ++i) {
        const MPartImage* copy = tree.SlotImage(static_cast<PartSlot>(i));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->rootX, i + 1);
        EXPECT_EQ(copy->image.pixels.data[0], i + 1);
        EXPECT_EQ(copy->mask.length, 6);
    }
    // From the tree's own images, turned around: each slot ends with the other's image.
    tree.CopyPartImages(*tree.SlotImage(PartSlot::Eda), *tree.SlotImage(PartSlot::Happa),
                        *tree.SlotImage(PartSlot::Tsubomi), *tree.SlotImage(PartSlot::Hana));
    // Hana gets Eda's rootX 4 and Eda gets Hana's pixel value 1. Both hold only if all four
    // sources are read before any slot is replaced.
    EXPECT_EQ(tree.SlotImage(PartSlot::Hana)->rootX, 4);
    EXPECT_EQ(tree.SlotImage(PartSlot::Eda)->image.pixels.data[0], 1);
}

TEST_F(MTreeTest, InitNewTreeSetsTheBuiltInParameters)
{
    tree.AllocPartSlot(PartSlot::Hana, 1);
    tree.AllocPartSlot(PartSlot::Happa, 1);
    tree.SlotImage(PartSlot::Hana)->hueShift = 40;
    tree.status = 2;
    tree.EdaLenVariety = 7;
    tree.fileName = "old.ki";
    tree.programPos = 12;
    ThreeBranches();
    // Hana and Happa images and several fields were set beforehand so the test can show which of
    // them the call resets.
    tree.InitNewTree("name", 0, 1, 350, 340, 90);
    EXPECT_EQ(tree.itemCount(), 0u);
    EXPECT_EQ(tree.name, "name");
    EXPECT_EQ(tree.HeniFlag, 1);
    EXPECT_EQ(tree.startX, 350);
    EXPECT_EQ(tree.startY, 340);
    EXPECT_EQ(tree.Eda.direction, 90);
    // The growth parameters are overwritten with fixed values. Comparing them as arrays shows all
    // of them in one failure message.
    EXPECT_EQ((std::array{tree.GrowSpeed, tree.StepOfPosition, tree.StepVariance, tree.SpreadRate,
                          tree.SpreadNumRate, tree.LoopRate, tree.HeniRate, tree.BuhinLenVariety}),
              (std::array{8, 42, 5000, 0, 1, 30, 20, 1}));
    // The walker starts at the start point, with drawMode 1, the brush mode, and a fixed pen
    // colour and DrawStep.
    EXPECT_EQ((std::array{tree.Eda.x, tree.Eda.y, tree.Eda.Variance, tree.Eda.drawMode,
                          tree.Eda.Pen_R, tree.Eda.Pen_G, tree.Eda.Pen_B, tree.Eda.DrawStep}),
              (std::array{350, 340, 1, 1, 200, 2, 137, 4}));
    EXPECT_EQ(
        (std::array{tree.Eda.brush.shape, tree.Eda.brush.brushWidth, tree.Eda.brush.brushHeight,
                    tree.Eda.brush.strength, tree.Eda.brush.edgeLevel, tree.Eda.brush.density}),
        (std::array{1, 4, 4, 200, 200, 90}));
    // The held Hana image has its shifts and jitters zeroed, including the hueShift of 40 set
    // above.
    const MPartImage& hana = *tree.SlotImage(PartSlot::Hana);
    EXPECT_EQ((std::array{hana.brightShift, hana.hueShift, hana.satShift, hana.brightJitter,
                          hana.hueJitter, hana.satJitter}),
              (std::array{0, 0, 0, 0, 0, 0}));
    // Happa keeps the jitter of a fresh image, so only the Hana image is reset.
    EXPECT_EQ(tree.SlotImage(PartSlot::Happa)->hueJitter, 10);  // other slots untouched
    // programPos is rewound, but status, EdaLenVariety and fileName keep the values they had
    // before the call.
    EXPECT_EQ(tree.programPos, 0u);
    EXPECT_EQ(tree.status, 2);
    EXPECT_EQ(tree.EdaLenVariety, 7);
    EXPECT_EQ(tree.fileName, "old.ki");
}

TEST_F(MTreeTest, InitNewTreeWithoutAFlowerImageLeavesTheSlotEmpty)
{
    tree.InitNewTree("n", 0, 0, 1, 2, 90);
    // Starting from an empty fixture, this call creates no Hana image.
    EXPECT_EQ(tree.SlotImage(PartSlot::Hana), nullptr);
    EXPECT_EQ(tree.partHeld[0], 0);
}

TEST_F(MTreeTest, InitTreeFromTakesParametersAndWalkerSettings)
{
    MTree source;
    source.Eda.Variance = 10;
    source.Eda.drawMode = MWalker::kStampMode;
    source.Eda.Pen_R = 1;
    source.Eda.Pen_G = 2;
    source.Eda.Pen_B = 3;
    source.Eda.DrawStep = 6;
    source.Eda.brush.InitBrush(7, 5, 3, 150, 40, 100);
    source.Eda.drawCountdown = 3;
    tree.Eda.drawCountdown = 9;
    tree.status = 1;
    ThreeBranches();
    // Of these values, the test checks StepVariance 5000 (second), SpreadNumRate 3 (fifth) and
    // BuhinLenVariety 4 (last).
    const InheritedParams params{42, 5000, 8, 10, 3, 30, 20, 4};
    tree.InitTreeFrom("child", 1, 1, 10, 20, 135, params, source.Eda);
    EXPECT_EQ(tree.itemCount(), 0u);
    EXPECT_EQ(tree.StepVariance, 5000);
    EXPECT_EQ(tree.Inherited().BuhinLenVariety, 4);
    EXPECT_EQ(tree.Inherited().SpreadNumRate, 3);
    EXPECT_EQ(tree.Type, 1);
    // Position and heading come from the arguments, and stepCount restarts at 0. Variance,
    // drawMode, pen colour and DrawStep come from the source walker. drawCountdown stays the
    // target's own 9, not the source's 3.
    EXPECT_EQ((std::array{tree.Eda.x, tree.Eda.y, tree.Eda.direction, tree.Eda.stepCount,
                          tree.Eda.Variance, tree.Eda.drawMode, tree.Eda.Pen_R, tree.Eda.Pen_G,
                          tree.Eda.Pen_B, tree.Eda.DrawStep, tree.Eda.drawCountdown}),
              (std::array{10, 20, 135, 0, 10, 0, 1, 2, 3, 6, 9}));
    EXPECT_EQ(tree.Eda.brush.shape, 7);
    EXPECT_EQ(tree.Eda.brush.brushWidth, 5);
    // Both brushes were built with density 100, so their masks are expected to match.
    EXPECT_EQ(tree.Eda.brush.masks, source.Eda.brush.masks);  // density 100: same cells
    // The status of 1 set before the call survives it.
    EXPECT_EQ(tree.status, 1);
}

TEST_F(MTreeTest, InitTreeFromItsOwnWalkerKeepsTheSettings)
{
    tree.Eda.Pen_R = 77;
    tree.Eda.brush.InitBrush(2, 6, 6, 255, 255, 100);
    tree.name = "self";
    // The tree's own name and walker are passed in as the source; the pen, brush and name still
    // read back unchanged afterwards.
    tree.InitTreeFrom(tree.name, 0, 0, 1, 1, 0, tree.Inherited(), tree.Eda);
    EXPECT_EQ(tree.Eda.Pen_R, 77);
    EXPECT_EQ(tree.Eda.brush.shape, 2);
    EXPECT_EQ(tree.Eda.brush.brushWidth, 6);
    EXPECT_EQ(tree.name, "self");
}

TEST_F(MTreeTest, PlantingAGroundedTreeHeadsUpWithoutADraw)
{
    tree.Type = MTree::kTypeGrounded;
    tree.Eda.stepCount = 5;
    tree.programPos = 9;
    // Planting a grounded tree makes no random draw: the generator state is the same before and
    // after.
    const std::uint32_t before = RandomState();
    tree.PlantTree(30, 499);
    EXPECT_EQ(RandomState(), before);
    // A grounded tree always heads 90 and starts at the planting point.
    EXPECT_EQ(tree.Eda.direction, 90);
    EXPECT_EQ((std::array{tree.startX, tree.startY, tree.Eda.x, tree.Eda.y}),
              (std::array{30, 499, 30, 499}));
    // Planting rewinds programPos and sets status to 1, but leaves stepCount at 5.
    EXPECT_EQ(tree.programPos, 0u);
    EXPECT_EQ(tree.status, 1);
    EXPECT_EQ(tree.Eda.stepCount, 5);
}

class PlantFreeTree : public MTreeTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlantFreeTree, DrawsItsHeading)
{
    tree.Type = GetParam();
    tree.PlantTree(3, 4);
    SeedRandom(1);
    // For these types the heading is one draw taken modulo 360; the test recomputes that draw from
    // seed 1 after planting.
    EXPECT_EQ(tree.Eda.direction, NextRandom() % 360);
}

// The values include -1, so a negative type is covered as well.
INSTANTIATE_TEST_SUITE_P(Types, PlantFreeTree, ::testing::Values(0, 2, -1));

TEST_F(MTreeTest, CopyFromTakesEveryFieldAndOwnCopiesOfTheParts)
{
    const MTree source = SampleTree(MWalker::kStampMode);
    // Gives the target state that CopyFrom must replace: an extra Eda image, an empty Hana slot
    // and one branch item.
    tree.AllocPartSlot(PartSlot::Eda, 3);
    tree.FreePartSlot(PartSlot::Hana);
    tree.AddBranchItem(1, 2, 3, 4);
    MTree withoutBud;
    withoutBud.CopyFrom(source);
    // The intermediate copy loses its Tsubomi image, so the test also checks that an empty source
    // slot empties the target's slot.
    withoutBud.FreePartSlot(PartSlot::Tsubomi);

    tree.CopyFrom(withoutBud);
    // Gathers the scalar fields widened to int64, so that fields of different integer types
    // compare in one array.
    const auto values = [](const MTree& t) {
        return std::array<std::int64_t, 20>{
            t.Type,          t.HeniFlag,      t.GrowSpeed,   t.StepOfPosition,    t.StepVariance,
            t.SpreadRate,    t.SpreadNumRate, t.LoopRate,    t.HeniRate,          t.BuhinLenVariety,
            t.EdaLenVariety, t.status,        t.hasHanaItem, t.hasHappaItem,      t.startX,
            t.startY,        t.programPos,    t.Eda.x,       t.Eda.drawCountdown, t.Eda.drawMode};
    };
    EXPECT_EQ(values(tree), values(source));
    EXPECT_EQ(tree.name, source.name);
    EXPECT_EQ(tree.fileName, source.fileName);
    ASSERT_EQ(tree.itemCount(), source.itemCount());
    EXPECT_EQ(FieldsOf(tree.items[1]), FieldsOf(source.items[1]));
    EXPECT_EQ(tree.Eda.brush.masks, source.Eda.brush.masks);
    // partHeld follows the source: Tsubomi (entry 1) is empty and the others are held, including
    // Hana, which was empty before.
    EXPECT_EQ(tree.partHeld, (std::array<std::uint8_t, 4>{1, 0, 1, 1}));
    EXPECT_EQ(tree.SlotImage(PartSlot::Tsubomi), nullptr);
    // The Eda slot ends with exactly one image, whatever AllocPartSlot(Eda, 3) left there.
    EXPECT_EQ(tree.SlotImages(PartSlot::Eda).size(), 1U);
    const MPartImage* leaf = tree.SlotImage(PartSlot::Happa);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->hueShift, source.SlotImage(PartSlot::Happa)->hueShift);
    EXPECT_TRUE(std::equal(leaf->image.pixels.begin(), leaf->image.pixels.end(),
                           source.SlotImage(PartSlot::Happa)->image.pixels.begin()));
    // The bytes are equal but the buffers sit at different addresses, so the tree owns its own
    // copy of the pixels.
    EXPECT_NE(leaf->image.pixels.begin(), source.SlotImage(PartSlot::Happa)->image.pixels.begin());
}

}  // namespace
