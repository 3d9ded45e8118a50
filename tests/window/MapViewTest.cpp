// The map view: the composed canvas scaled to fit, a click that plants a copy of the current tree
// at the canvas point under it, the full canvas, closing, and repainting after growth.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "WindowFixture.h"
#include "desktop/dialogs/MapViewDialog.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/widgets/ImageAdapter.h"
#include "parts/PartLibrary.h"

namespace {

// Each test starts the window in SetUp before any canvas exists, so a test that skips MakeGarden
// runs against the window's empty canvas.
class MapViewTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Start();
    }

    // A w x h canvas whose current tree is the default tree, live in slot 0.
    void MakeGarden(int w, int h)
    {
        MCanvas& canvas = window->Canvas();
        canvas.CreateCanvas(window.get(), w, h, 0x203040, 0, MImage(), 30);
        LoadPartsFromInfo(canvas.slots[0], nullptr, {1, 1, 1, 1}, ProgramFolder(),
                          kDefaultPartInfoFiles);
        // The tree is rooted at the middle of the bottom row: for 200 x 100 that is (100, 99).
        BuildDefaultTree(canvas.slots[0], w / 2, h - 1, 90);
        canvas.slots[0].status = 1;
        // The count is set to match the single live slot, as the planting tests count on treeCount
        // being right.
        canvas.SetTreeCount(1);
        // Creating the canvas may leave messages behind; clearing them lets each test count only
        // the messages its own steps cause.
        platform.messages.clear();
    }

    MapViewDialog& OpenView(QSize size)
    {
        // The view is opened through the window's command, and the resize comes after it so that
        // the picture's place follows the size the test asks for.
        window->HandleCommand(kCmdMapView);
        MapViewDialog& view = window->MapView();
        view.resize(size);
        return view;
    }

    void ClickAt(MapViewDialog& view, QPoint at)
    {
        // Only a press is sent: the tests expect the press alone to plant.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view.mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
    }
};

// No MakeGarden here, so the command finds no canvas.
TEST_F(MapViewTest, WithoutACanvasTheNoCanvasMessageShows)
{
    window->HandleCommand(kCmdMapView);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "まだキャンバスが作成されていません。");
    EXPECT_FALSE(window->MapViewShown());
}

TEST_F(MapViewTest, ShowsTheComposedCanvasScaledToFitAndCentred)
{
    MakeGarden(200, 100);
    MapViewDialog& view = OpenView(QSize(300, 300));
    EXPECT_TRUE(window->MapViewShown());
    EXPECT_EQ(view.windowTitle(), "マップ");
    // A 200 x 100 canvas in 300 x 300 scales by 1.5 to 300 x 150, centred vertically at (300 -
    // 150) / 2 = 75.
    EXPECT_EQ(view.PictureRect(), QRect(0, 75, 300, 150));
    MImage composed;
    window->Canvas().ComposeCanvas(composed);
    EXPECT_EQ(view.Picture(), ToQImage(composed));
    EXPECT_FALSE(view.CanvasPoint(QPoint(10, 10)).has_value());  // above the picture
    // (150, 150) less the offset (0, 75) is (150, 75), and dividing by 1.5 gives (100, 50).
    EXPECT_EQ(view.CanvasPoint(QPoint(150, 150)), QPoint(100, 50));
}

TEST_F(MapViewTest, ViewCanBeMaximisedAndThePictureFollowsItsSize)
{
    MakeGarden(200, 100);
    MapViewDialog& view = OpenView(QSize(300, 300));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    view.resize(QSize(1000, 800));
    // At 1000 x 800 the scale is 5, giving 1000 x 500 placed at (800 - 500) / 2 = 150.
    EXPECT_EQ(view.PictureRect(), QRect(0, 150, 1000, 500));
}

TEST_F(MapViewTest, ClickPlantsACopyOfTheCurrentTreeInTheLowestFreeSlot)
{
    MakeGarden(200, 100);
    window->Canvas().slots[1].status = 2;  // taken: the copy goes to slot 2
    window->Canvas().SetTreeCount(2);
    // With Type 0 the planted tree keeps the clicked point: 400 x 200 shows the canvas at scale 2
    // with no offset, so (100, 60) maps to (50, 30).
    window->CurrentTree().Type = 0;
    MapViewDialog& view = OpenView(QSize(400, 200));
    ClickAt(view, QPoint(100, 60));
    const MCanvas& canvas = window->Canvas();
    EXPECT_EQ(window->MapPosition(), QPoint(50, 30));
    EXPECT_EQ(canvas.slots[2].status, 1);
    EXPECT_EQ(canvas.slots[2].startX, 50);
    EXPECT_EQ(canvas.slots[2].startY, 30);
    EXPECT_EQ(canvas.slots[2].itemCount(), window->CurrentTree().itemCount());
    EXPECT_EQ(canvas.treeCount, 3);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MapViewTest, MapPositionIsBroughtIntoTheCanvasAndGroundedTreesStandOnTheBottomRow)
{
    MakeGarden(600, 500);
    window->CurrentTree().Type = 0;
    window->MapPosition() = QPoint(-5, 700);
    window->HandleCommand(kCmdMapPlant);
    // The expected values match wrapping by the canvas size: -5 + 600 = 595 and 700 - 500 = 200.
    EXPECT_EQ(window->MapPosition(), QPoint(595, 200));
    EXPECT_EQ(window->Canvas().slots[1].startX, 595);
    EXPECT_EQ(window->Canvas().slots[1].startY, 200);

    window->CurrentTree().Type = 1;
    window->HandleCommand(kCmdMapPlant);
    // With Type 1 the copy stands on the bottom row, 499, whatever the map position's height.
    EXPECT_EQ(window->Canvas().slots[2].startY, 499);
    EXPECT_EQ(window->Canvas().treeCount, 3);
    // 300 is the w / 2 root that MakeGarden gave the tree.
    EXPECT_EQ(window->CurrentTree().startX, 300);  // the current tree itself stays where it was
}

TEST_F(MapViewTest, FullCanvasShowsAMessageAndChangesNothing)
{
    MakeGarden(200, 100);
    // The startX of 7 marks every slot, so any overwrite by the click would show.
    for (int slot = 1; slot < MCanvas::kTreeSlots; ++slot) {
        window->Canvas().slots[slot].status = 1;
        window->Canvas().slots[slot].startX = 7;
    }
    window->Canvas().SetTreeCount(MCanvas::kTreeSlots);
    MapViewDialog& view = OpenView(QSize(400, 200));
    ClickAt(view, QPoint(100, 60));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(window->Canvas().treeCount, MCanvas::kTreeSlots);
    for (int slot = 1; slot < MCanvas::kTreeSlots; ++slot) {
        EXPECT_EQ(window->Canvas().slots[slot].startX, 7) << slot;
    }
}

TEST_F(MapViewTest, GrowthTickRepaintsTheViewAndClosingHidesIt)
{
    InitInfo().noMutantPrompt = 1;
    MakeGarden(200, 100);
    MapViewDialog& view = OpenView(QSize(400, 200));
    const QImage before = view.Picture();
    window->HandleCommand(kCmdIntervalUpdate);
    MImage composed;
    window->Canvas().ComposeCanvas(composed);
    EXPECT_EQ(view.Picture(), ToQImage(composed));
    EXPECT_NE(view.Picture(), before);  // the tree grew

    view.reject();
    EXPECT_FALSE(window->MapViewShown());
    // After reject, this tick must not reach the view: its picture still equals the composition
    // from the tick before.
    window->HandleCommand(kCmdIntervalUpdate);
    EXPECT_EQ(view.Picture(), ToQImage(composed));  // no longer fed while closed
}

}  // namespace
