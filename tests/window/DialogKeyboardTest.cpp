// Every dialog from the keyboard alone, opened by its command as a person opens it: Tab moves the
// focus to another of its controls, Escape cancels it, and Enter accepts it through its OK (the
// default button) wherever the focus is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <functional>
#include <vector>

#include "WindowFixture.h"
#include "desktop/widgets/CommandNumbers.h"

namespace {

struct KeyboardCase {
    int command;
    int dialog;
    bool asksToSaveFirst = false;  // whether to save the open canvas: answered No
};

const KeyboardCase kDialogs[] = {
    {kCmdNewCanvas, 101, true}, {kCmdCanvasSettings, 102}, {kCmdAppOptions, 104},
    {kCmdVersion, 110},         {kCmdTreeFeatures, 111},   {kCmdAppSettings, 112},
    {kCmdTransparency, 127},
};

class DialogKeyboardTest : public WindowFixture,
                           public ::testing::WithParamInterface<KeyboardCase> {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A current tree for the tree's form, a canvas for the canvas settings.
        Start(WriteDefaultTree("oak.ki"));
        window->Canvas().CreateCanvas(window.get(), 30, 20, 0xC08020, 0, MImage(), 35);
        platform.messages.clear();
    }

    // Opens the dialog by its command and runs `keys` on it while it shows; the result it ended
    // with, -1 while it has not ended.
    int Drive(const std::function<void(MTemplateDialog&)>& keys)
    {
        int ended = -1;
        if (GetParam().asksToSaveFirst) {
            platform.messageAnswers.push_back(MessageAnswer::No);
        }
        answer = [&](MTemplateDialog& dialog) {
            platform.messages.clear();
            QObject::connect(&dialog, &QDialog::finished, [&ended](int result) { ended = result; });
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            keys(dialog);
            QApplication::processEvents();
            visibleAfter = dialog.isVisible();
        };
        window->HandleCommand(GetParam().command);
        EXPECT_EQ(dialogs, std::vector<int>{GetParam().dialog});
        return ended;
    }

    bool visibleAfter = true;
};

// A key pressed and released where the keyboard's focus is (the dialog without one).
void Press(MTemplateDialog& dialog, int key)
{
    QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

TEST_P(DialogKeyboardTest, TabMovesToAnotherControlAndEscapeCancels)
{
    QWidget* first = nullptr;
    QWidget* next = nullptr;
    bool nextIsAControl = false;
    const int ended = Drive([&](MTemplateDialog& dialog) {
        first = dialog.focusWidget();
        Press(dialog, Qt::Key_Tab);
        next = dialog.focusWidget();
        const std::vector<QWidget*> controls = dialog.Controls();
        nextIsAControl = std::find(controls.begin(), controls.end(), next) != controls.end();
        Press(dialog, Qt::Key_Escape);
    });
    EXPECT_NE(first, nullptr) << "the dialog takes the keyboard's focus";
    EXPECT_NE(next, first);
    EXPECT_TRUE(nextIsAControl);
    EXPECT_EQ(ended, QDialog::Rejected);
    EXPECT_FALSE(visibleAfter);
}

TEST_P(DialogKeyboardTest, EnterAccepts)
{
    const int ended = Drive([](MTemplateDialog& dialog) { Press(dialog, Qt::Key_Return); });
    EXPECT_EQ(ended, QDialog::Accepted);
    EXPECT_FALSE(visibleAfter);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeyboardTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<KeyboardCase>& c) {
                             return "Dialog" + std::to_string(c.param.dialog);
                         });

}  // namespace
