// The menu button: its states, and the popup under its left edge whose choice goes to the window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "SkinWindowFixture.h"
#include "desktop/widgets/MMenuButton.h"

namespace {

// The menu has one top entry with items 7 and 9 around an empty item, which shows as a separator,
// and a second top entry, 5, with no items. The menu is set before the base SetUp runs.
class MMenuButtonTest : public SkinWindowFixture {
protected:
    void SetUp() override
    {
        menu = {MenuEntry{0,
                          "ファイル(&F)",
                          {{7, "七(&S)", {}, false}, {}, {9, "終了(&X)", {}, false}},
                          true},
                MenuEntry{5, "item", {}, false}};
        SkinWindowFixture::SetUp();
        WriteTestSkin(tempDir / "skin", TestSkinText());
        std::filesystem::current_path(tempDir / "skin");
        window->move(300, 200);
        window->resize(200, 150);
        // The button at (60, 120), 40 by 20, lies inside the 200 by 150 window, and it gets
        // normal, over and down pictures.
        button().Create(60, 120, 40, 20, {"menu0_n.bmp", "menu0_o.bmp", "menu0_d.bmp"}, 0);
        window->show();
    }

    MMenuButton& button() { return window->MenuButton(); }
    // (8, 8) lies inside the button's surface in all three pictures.
    std::uint32_t Shown() { return ColourAt(button().Surface(), 8, 8); }
};

TEST_F(MMenuButtonTest, HoverAndLeave)
{
    SendMouse(button(), QEvent::MouseMove, QPoint(3, 3));
    EXPECT_EQ(Shown(), kOverColour);
    EXPECT_EQ(button().State(), 1);
    // (3, 20) is one row below the 20-pixel-high button, so it counts as outside: the hover ends
    // and the capture is released.
    SendMouse(button(), QEvent::MouseMove, QPoint(3, 20));
    EXPECT_EQ(Shown(), kNormalColour);
    EXPECT_EQ(button().State(), 0);
    EXPECT_FALSE(button().HoldsCapture());
}

TEST_F(MMenuButtonTest, PressPopsUpBelowTheLeftEdgeAndSendsTheChoice)
{
    QPoint shownAt;
    QStringList texts;
    std::uint32_t shownWhileOpen = 0;
    // The runner replaces the popup's own event loop. It records where the popup opens and what
    // the button shows meanwhile, then picks the item whose text is 終了(&X).
    button().SetPopupRunner([&](QMenu& popup, const QPoint& at) -> QAction* {
        shownAt = at;
        shownWhileOpen = Shown();
        QAction* chosen = nullptr;
        for (QAction* action : popup.actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == QStringLiteral("終了(&X)")) {
                chosen = action;
            }
        }
        return chosen;
    });
    SendMouse(button(), QEvent::MouseButtonPress, QPoint(3, 3));
    // The popup opens at the button's bottom-left corner, (0, 20) in the button's own coordinates.
    EXPECT_EQ(shownAt, button().mapToGlobal(QPoint(0, 20)));
    EXPECT_EQ(texts, QStringList({"七(&S)", "-", "終了(&X)"}));
    // While the popup is open the button shows its down picture; after the choice it is back to
    // normal, in state 0.
    EXPECT_EQ(shownWhileOpen, kDownColour);
    // Only the chosen item's command, 9, reaches the window.
    EXPECT_EQ(window->commands, std::vector<int>{9});
    EXPECT_EQ(Shown(), kNormalColour);
    EXPECT_EQ(button().State(), 0);
}

TEST_F(MMenuButtonTest, PopupClosedWithoutChoiceSendsNothing)
{
    // A runner that returns null is the popup closed with no choice.
    button().SetPopupRunner([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    SendMouse(button(), QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_TRUE(window->commands.empty());
    EXPECT_EQ(button().State(), 0);
}

// The keyboard and assistive technologies reach the menu: F10 and the Menu key on the window,
// Space and Enter on the focused button, and the button's accessible press action.
TEST_F(MMenuButtonTest, KeysAndThePressActionOpenTheMenu)
{
    int opened = 0;
    button().SetPopupRunner([&](QMenu&, const QPoint&) -> QAction* {
        ++opened;
        return nullptr;
    });
    // Two keys go to the window and two to the focused button; each one must open the popup once,
    // four runs in all.
    for (const auto& [target, key] : std::initializer_list<std::pair<QWidget*, int>>{
             {window.get(), Qt::Key_F10},
             {window.get(), Qt::Key_Menu},
             {&button(), Qt::Key_Space},
             {&button(), Qt::Key_Return}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }
    EXPECT_EQ(opened, 4);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // The accessible press action makes a fifth run. Every run returns null, so no command is
    // sent.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, 5);
    EXPECT_TRUE(window->commands.empty());
}

}  // namespace
