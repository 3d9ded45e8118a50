/*
 * Tests planting a copy of slot 0's tree, or of a tree the caller passes, into the canvas at a map
 * point. The fixture gives a 600 by 500 tree layer and mask and puts a sample tree of Type 0 in
 * slot 0; Occupy marks slots live with status 2 and counts each one. The tests check where the
 * copy starts, its heading from the random generator, which slot it takes and the return code when
 * nothing can be planted, while platform.messages captures any message box shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "canvas/MCanvas.h"
#include "canvas/PlantCopy.h"
#include "engine/SampleTrees.h"
#include "imaging/Random.h"
#include "platform/CommandTarget.h"
#include "support/TestPlatform.h"

namespace {

class Window : public CommandTarget {
public:
    // Commands are ignored; only messages are checked, through the platform.
    void HandleCommand(int /*command*/) override {}
};

// The full-canvas message text, compared exactly.
const char* const kFullMessage = "キャンバスの樹がいっぱいです。これ以上植えられません。";

}  // namespace

class PlantCopyTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        canvas = std::make_unique<MCanvas>();
        // The 600 by 500 size sets how positions wrap and makes 499 the bottom row.
        canvas->treeLayer.SetSizeFilled(600, 500, 0);
        canvas->coverMask.AllocateFilled(600 * 500, 255);
        canvas->slots[0] = SampleTree();
        // Type 0 is not grounded, so the copy keeps the given row and draws a random heading.
        canvas->slots[0].Type = 0;
    }
    void Occupy(int first, int last)
    {
        for (int k = first; k <= last; ++k) {
            // Status 2 marks a slot as live, so planting skips it.
            canvas->slots[k].status = 2;
            canvas->IncrementTreeCount();
        }
    }
    // Returns the slot index taken, or one of the kPlant codes.
    int Plant(int x, int y) { return PlantCopyOfCurrentTree(&window, *canvas, x, y); }

    std::unique_ptr<MCanvas> canvas;
    Window window;
};

// A map position outside the canvas is brought in by whole widths and heights.
class PlantCopyPositionTest : public PlantCopyTest,
                              public ::testing::WithParamInterface<std::tuple<int, int, int, int>> {
};

TEST_P(PlantCopyPositionTest, AFreeTreeIsPlantedAtThePointBroughtIntoTheCanvas)
{
    // Map x and y, then the column and row the copy is expected to start at.
    const auto [x, y, column, row] = GetParam();
    ASSERT_EQ(Plant(x, y), 1);
    const MTree& planted = canvas->slots[1];
    EXPECT_EQ(planted.startX, column);
    EXPECT_EQ(planted.startY, row);
    EXPECT_EQ(planted.Eda.x, column);
    EXPECT_EQ(planted.Eda.y, row);
}

// Worked wraps: -5 + 600 = 595, 700 - 500 = 200, 600 and 500 both become 0, -1201 + 3 * 600 = 599
// and -1 + 500 = 499.
INSTANTIATE_TEST_SUITE_P(Points, PlantCopyPositionTest,
                         ::testing::Values(std::make_tuple(10, 20, 10, 20),
                                           std::make_tuple(-5, 700, 595, 200),
                                           std::make_tuple(600, 500, 0, 0),
                                           std::make_tuple(-1201, -1, 599, 499)));

TEST_F(PlantCopyTest, TheCopyStartsItsProgramAgainAndCountsAsLive)
{
    // Seeding, drawing once and reseeding predicts the heading the plant itself will draw.
    SeedRandom(41);
    const int expectedHeading = NextRandom() % 360;
    SeedRandom(41);
    ASSERT_EQ(Plant(120, 80), 1);
    const MTree& planted = canvas->slots[1];
    EXPECT_EQ(planted.status, 1);
    EXPECT_EQ(planted.programPos, 0U);
    EXPECT_EQ(planted.Eda.direction, expectedHeading);
    EXPECT_EQ(canvas->treeCount, 1);
    EXPECT_TRUE(platform.messages.empty());

    // A copy: the program, parameters, walker and parts of the current tree, which is untouched.
    const MTree& current = canvas->slots[0];
    ASSERT_EQ(planted.itemCount(), current.itemCount());
    EXPECT_EQ(planted.items[2].partAngle, current.items[2].partAngle);
    EXPECT_EQ(planted.name, current.name);
    EXPECT_EQ(planted.SpreadNumRate, current.SpreadNumRate);
    EXPECT_EQ(planted.Eda.Pen_B, current.Eda.Pen_B);
    EXPECT_EQ(planted.Eda.brush.masks, current.Eda.brush.masks);
    EXPECT_EQ(planted.partHeld, current.partHeld);
    ASSERT_NE(planted.SlotImage(PartSlot::Happa), nullptr);
    EXPECT_EQ(planted.SlotImage(PartSlot::Happa)->image.width, 6);
    // Part images are copied, not shared: the copy's leaf image is a different object.
    EXPECT_NE(planted.SlotImage(PartSlot::Happa), current.SlotImage(PartSlot::Happa));
    // The current tree keeps the values it had before the plant.
    EXPECT_EQ(current.status, 2);
    EXPECT_EQ(current.programPos, 1U);
    EXPECT_EQ(current.startX, 350);
}

TEST_F(PlantCopyTest, AGroundedTreeIsPlantedOnTheBottomRowHeadingUp)
{
    // A grounded copy keeps the wrapped column 595 but moves to the bottom row, heads straight up
    // and draws no random number.
    canvas->slots[0].Type = MTree::kTypeGrounded;
    SeedRandom(5);
    ASSERT_EQ(Plant(-5, 100), 1);
    const MTree& planted = canvas->slots[1];
    EXPECT_EQ(planted.startX, 595);
    EXPECT_EQ(planted.startY, 499);
    EXPECT_EQ(planted.Eda.direction, 90);
    EXPECT_EQ(RandomState(), 5U);  // no heading drawn
}

TEST_F(PlantCopyTest, TheLowestFreeSlotOtherThanTheCurrentTreeIsTaken)
{
    // Slot 0 is skipped even with status 0; with 1, 2 and 4 live, the plants take 3 and then 5,
    // and the count goes from 3 to 5.
    canvas->slots[0].status = 0;  // an ended current tree is still copied, never replaced
    Occupy(1, 2);
    Occupy(4, 4);
    EXPECT_EQ(Plant(1, 1), 3);
    EXPECT_EQ(Plant(2, 2), 5);
    EXPECT_EQ(canvas->slots[0].status, 0);
    EXPECT_EQ(canvas->treeCount, 5);
}

TEST_F(PlantCopyTest, AFullCanvasGivesTheMessageAndChangesNothing)
{
    // Every slot but 0 is live, and 0 is never used, so no slot is free; the count, slot 0 and the
    // random state stay as they were.
    Occupy(1, MCanvas::kTreeSlots - 1);
    canvas->slots[0].status = 0;
    SeedRandom(9);
    EXPECT_EQ(Plant(10, 10), kPlantNoFreeSlot);
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].text, kFullMessage);
    EXPECT_EQ(platform.messages[0].caption, "エラー");
    EXPECT_EQ(platform.messages[0].owner, &window);
    EXPECT_EQ(canvas->treeCount, MCanvas::kTreeSlots - 1);
    EXPECT_EQ(canvas->slots[0].status, 0);
    EXPECT_EQ(RandomState(), 9U);
}

TEST_F(PlantCopyTest, WithoutACanvasOrACurrentTreeNothingIsPlanted)
{
    // A fresh canvas with no planes gives kPlantNoCanvas and shows no message.
    const auto empty = std::make_unique<MCanvas>();
    empty->slots[0] = SampleTree();
    EXPECT_EQ(PlantCopyOfCurrentTree(&window, *empty, 3, 3), kPlantNoCanvas);
    EXPECT_EQ(empty->treeCount, 0);
    EXPECT_EQ(empty->slots[1].status, 0);
    EXPECT_TRUE(platform.messages.empty());

    // A default-built tree in slot 0 gives kPlantNoCurrentTree together with an error message.
    canvas->slots[0] = MTree();
    EXPECT_EQ(Plant(3, 3), kPlantNoCurrentTree);
    EXPECT_EQ(canvas->treeCount, 0);
    EXPECT_EQ(canvas->slots[1].status, 0);
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].caption, "エラー");
}

TEST_F(PlantCopyTest, ATreeFromElsewhereIsPlantedWithoutTouchingTheCurrentTree)
{
    MTree loaded = SampleTree();
    loaded.name = "loaded";
    loaded.Type = MTree::kTypeGrounded;
    // PlantTreeCopy plants the caller's grounded tree on the bottom row and changes neither that
    // tree nor slot 0.
    ASSERT_EQ(PlantTreeCopy(&window, *canvas, loaded, 40, 40), 1);
    EXPECT_EQ(canvas->slots[1].name, "loaded");
    EXPECT_EQ(canvas->slots[1].startY, 499);
    EXPECT_EQ(loaded.status, 2);
    EXPECT_EQ(loaded.startX, 350);
    EXPECT_NE(canvas->slots[0].name, "loaded");
}
