// The skin push button's states: hover, press, drag out and back, release inside and outside,
// one command per click, the double click, and re-laying.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>

#include "SkinWindowFixture.h"
#include "desktop/widgets/MSkinButton.h"

namespace {

// Each test starts with the close button at (180, 2), 16 by 16, with normal, over and down
// pictures and command 40012. `inside` is within the button, and `outside` is 14 pixels past its
// right edge.
class MSkinButtonTest : public SkinWindowFixture {
protected:
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        WriteTestSkin(tempDir / "skin", TestSkinText());
        std::filesystem::current_path(tempDir / "skin");
        button().Create(180, 2, 16, 16, {"close_n.bmp", "close_o.bmp", "close_d.bmp"}, 40012);
    }

    MSkinButton& button() { return window->CloseButton(); }
    std::uint32_t Shown() { return ColourAt(button().Surface(), 8, 8); }
    void Move(QPoint at) { SendMouse(button(), QEvent::MouseMove, at); }
    void Press(QPoint at) { SendMouse(button(), QEvent::MouseButtonPress, at); }
    void Release(QPoint at) { SendMouse(button(), QEvent::MouseButtonRelease, at); }

    const QPoint inside{5, 5};
    const QPoint outside{30, 5};
};

TEST_F(MSkinButtonTest, CreatedButtonShowsNormalAndKeepsItsCommand)
{
    EXPECT_EQ(button().Command(), 40012);
    EXPECT_EQ(button().objectName(), "CLOSE");
    EXPECT_EQ(button().geometry(), QRect(180, 2, 16, 16));
    EXPECT_EQ(Shown(), kNormalColour);
    // The states these tests see are 0 normal, 1 over, 2 down, and 3 pressed with the pointer
    // outside.
    EXPECT_EQ(button().State(), 0);
}

TEST_F(MSkinButtonTest, HoverPressReleaseInsideSendsOnce)
{
    Move(inside);
    EXPECT_EQ(Shown(), kOverColour);
    EXPECT_EQ(button().State(), 1);
    // The button takes the capture while hovered, so it still sees the move that leaves it.
    EXPECT_TRUE(button().HoldsCapture());
    Press(inside);
    EXPECT_EQ(Shown(), kDownColour);
    EXPECT_EQ(button().State(), 2);
    Release(inside);
    EXPECT_EQ(Shown(), kNormalColour);
    EXPECT_EQ(button().State(), 0);
    EXPECT_FALSE(button().HoldsCapture());
    EXPECT_EQ(window->commands, std::vector<int>{40012});
}

TEST_F(MSkinButtonTest, DragOutAndBackThenReleaseSendsOnce)
{
    Press(inside);
    Move(outside);
    EXPECT_EQ(Shown(), kNormalColour);
    // Pressed and dragged outside, the button shows its normal picture in state 3. Moving back in
    // restores the down state 2.
    EXPECT_EQ(button().State(), 3);
    Move(inside);
    EXPECT_EQ(Shown(), kDownColour);
    EXPECT_EQ(button().State(), 2);
    Release(inside);
    EXPECT_EQ(Shown(), kNormalColour);
    // The command goes out once, on the release inside.
    EXPECT_EQ(window->commands, std::vector<int>{40012});
}

TEST_F(MSkinButtonTest, ReleaseOutsideSendsNothing)
{
    Press(inside);
    Move(outside);
    Release(outside);
    EXPECT_TRUE(window->commands.empty());
    // Releasing outside ends the press and releases the capture without sending a command.
    EXPECT_EQ(button().State(), 0);
    EXPECT_FALSE(button().HoldsCapture());
    EXPECT_EQ(Shown(), kNormalColour);
}

TEST_F(MSkinButtonTest, TheRightAndBottomEdgesAreOutside)
{
    Press(inside);
    // x = 16 and then y = 16 are one past the last pixel of the 16-pixel button, so both releases
    // count as outside.
    Release(QPoint(16, 5));
    Press(inside);
    Release(QPoint(5, 16));
    EXPECT_TRUE(window->commands.empty());
}

TEST_F(MSkinButtonTest, PassingOverShowsOverThenNormalAndLetsTheCaptureGo)
{
    Move(inside);
    EXPECT_EQ(Shown(), kOverColour);
    Move(outside);
    EXPECT_EQ(Shown(), kNormalColour);
    EXPECT_EQ(button().State(), 0);
    EXPECT_FALSE(button().HoldsCapture());
    Move(inside);
    // A leave event ends the hover just as a move outside does.
    SendLeave(button());
    EXPECT_EQ(Shown(), kNormalColour);
    EXPECT_FALSE(button().HoldsCapture());
    EXPECT_TRUE(window->commands.empty());
}

TEST_F(MSkinButtonTest, DoubleClickSendsOnce)
{
    Press(inside);
    Release(inside);
    // The double-click event comes in place of the second press. With its release it adds no
    // second command.
    SendMouse(button(), QEvent::MouseButtonDblClick, inside);
    Release(inside);
    EXPECT_EQ(window->commands, std::vector<int>{40012});
    EXPECT_EQ(button().State(), 0);
}

TEST_F(MSkinButtonTest, RightButtonDoesNothing)
{
    Press(inside);
    // A right-button release neither ends the left press nor sends a command; the button stays
    // down.
    SendMouse(button(), QEvent::MouseButtonRelease, inside, Qt::RightButton);
    EXPECT_EQ(button().State(), 2);
    EXPECT_TRUE(window->commands.empty());
}

TEST_F(MSkinButtonTest, ReapplyWithZeroWidthKeepsThePlaceAndReloadsThePictures)
{
    // A normal picture in a colour no state uses makes the reload visible.
    WriteSolidBmp(tempDir / "skin" / "close_n.bmp", 16, 16, 0x123456);
    // A width of 0 keeps the present geometry although left and top are given, yet the pictures
    // are still reloaded and drawn.
    EXPECT_EQ(button().Reapply(10, 10, 0, 16, {"close_n.bmp", "close_o.bmp", "close_d.bmp"}), 1);
    EXPECT_EQ(button().geometry(), QRect(180, 2, 16, 16));
    EXPECT_EQ(Shown(), 0x123456u);
    // With a non-zero width all four values apply, and the command from Create stays.
    EXPECT_EQ(button().Reapply(20, 30, 24, 12, {"close_n.bmp", "close_o.bmp", "close_d.bmp"}), 1);
    EXPECT_EQ(button().geometry(), QRect(20, 30, 24, 12));
    EXPECT_EQ(button().Command(), 40012);
}

TEST_F(MSkinButtonTest, MissingPictureEndsTheSetUpWithCommandZero)
{
    MSkinButton& fresh = window->MinimizeButton();
    // The over picture is missing, so the setup stops and the command is left at 0.
    fresh.Create(160, 2, 16, 16, {"mini_n.bmp", "missing.bmp", "mini_d.bmp"}, 40013);
    EXPECT_EQ(fresh.Command(), 0);
    // Nothing was drawn: the surface is still black.
    EXPECT_EQ(ColourAt(fresh.Surface(), 8, 8), 0u);
    // Reapply with the same missing picture also reports 0.
    EXPECT_EQ(fresh.Reapply(-1, 0, 0, 0, {"mini_n.bmp", "missing.bmp", "mini_d.bmp"}), 0);
}

// Without a mouse: the button takes the focus by Tab and shows a frame then, Space and Enter
// press it, and so does its accessible press action, which a screen reader sees on a button.
TEST_F(MSkinButtonTest, KeyboardAndAccessiblePressSendTheCommand)
{
    EXPECT_EQ(button().focusPolicy(), Qt::TabFocus);
    // Key_A is not a press key, so only Space and Enter send, two commands.
    for (int key : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&button(), &press);
    }
    EXPECT_EQ(window->commands, (std::vector<int>{40012, 40012}));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The accessible press action sends a third.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->commands.size(), 3u);
}

}  // namespace
