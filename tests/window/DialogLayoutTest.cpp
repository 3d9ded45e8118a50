// Every dialog of the program and every menu item, in the fonts the program uses and in both
// languages: no text wider or taller than its control, no two controls on top of each other, no
// control outside its dialog, titles shown whole, no minimise or maximise buttons, one access key
// per menu item. Each dialog fits with its window frame on a 1280x800 and a 1920x1080 screen at
// 100 % and 200 %: whole at 100 %, scrolling its controls where it is taller than the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <map>
#include <string>

#include "desktop/dialogs/DialogLayout.h"
#include "desktop/dialogs/MTemplateDialog.h"
#include "desktop/widgets/MenuResource.h"
#include "desktop/widgets/UiFonts.h"
#include "desktop/window/MyMenu.h"
#include "language/ShownText.h"
#include "ui/UiTestSupport.h"

namespace {

// One dialog template number in one language; the cases cross every template with both languages.
struct DialogCase {
    int number;
    const char* language;
};

class DialogLayoutTest : public ::testing::TestWithParam<DialogCase> {
protected:
    // Each case needs the test application, the font substitutions and its language; TearDown puts
    // Japanese back so later tests start from it.
    void SetUp() override
    {
        QtTestApp();
        InstallFontSubstitutions();
        UseLanguage(GetParam().language);
    }
    void TearDown() override { UseLanguage("ja"); }
};

// The languages every dialog case and every menu case run in.
const char* const kLanguages[] = {"ja", "en"};

// The room the style leaves for a button's text (its contents rectangle, within the frame).
int TextRoom(const QAbstractButton& button, QStyle::SubElement contents)
{
    // Builds the style option the style itself would paint the button with, text included, and
    // asks for the contents rectangle; its width is the room the text gets inside the frame and
    // indicator.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(contents, &option, &button).width();
}

// Where the widget's text needs more room than it has, a description; otherwise empty.
std::string TextCut(const QWidget& control)
{
    // Room starts as the whole widget width; each known kind replaces it with the width its style
    // leaves for text, and any other widget keeps an empty text, so only the height check can fail
    // for it.
    const QFontMetrics metrics = control.fontMetrics();
    int room = control.width();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        text = label->text();
        room = label->contentsRect().width();
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        text = box->text();
        room = TextRoom(*box, QStyle::SE_CheckBoxContents);
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        text = radio->text();
        room = TextRoom(*radio, QStyle::SE_RadioButtonContents);
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        text = button->text();
        room = TextRoom(*button, QStyle::SE_PushButtonContents);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        text = group->title();
        room = group->width() - metrics.height();  // the title is indented from the frame
    } else if (const auto* list = qobject_cast<const QComboBox*>(&control)) {
        // For a combo box only the edit field counts, leaving out the arrow, and the text measured
        // is the current item.
        QStyleOptionComboBox option;
        option.initFrom(list);
        text = list->currentText();
        room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .width();
    }
    const int need = metrics.horizontalAdvance(text);
    // Also fails when the line is taller than the control, for instance a 14-pixel line in a
    // 12-pixel control.
    if (need > room || metrics.height() > control.height()) {
        return "\"" + text.toStdString() + "\" needs " + std::to_string(need) + " x " +
               std::to_string(metrics.height()) + ", has " + std::to_string(room) + " x " +
               std::to_string(control.height());
    }
    return {};
}

// Class, object name and geometry, printed with each failure to locate the control.
std::string Describe(const QWidget& control)
{
    const QRect r = control.geometry();
    return control.metaObject()->className() + std::string(" ") +
           control.objectName().toStdString() + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST_P(DialogLayoutTest, EveryTextFitsItsControl)
{
    // Built straight from its numbered template; every control's text must fit at the dialog's own
    // size.
    MTemplateDialog dialog(nullptr, DialogTemplateNumbered(GetParam().number));
    for (const QWidget* control : dialog.Controls()) {
        EXPECT_EQ(TextCut(*control), "") << Describe(*control);
    }
}

// A screen's size in pixels and its scale in percent.
struct Screen {
    int width, height, percent;
};

// A desktop's panel takes a strip of the screen.
constexpr int kPanelHeight = 32;

TEST_P(DialogLayoutTest, FitsEachScreenAtEachScaleWholeOrScrolling)
{
    for (const Screen screen : {Screen{1280, 800, 100}, Screen{1280, 800, 200},
                                Screen{1920, 1080, 100}, Screen{1920, 1080, 200}}) {
        const std::string where = std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height) + " at " +
                                  std::to_string(screen.percent) + " %";
        MTemplateDialog dialog(nullptr, DialogTemplateNumbered(GetParam().number));
        const QSize whole = dialog.size();
        // Room in device-independent pixels: at 200 % a 1280x800 screen gives 640 by 400, and the
        // 32-pixel panel leaves 640 by 368.
        const QSize available(screen.width * 100 / screen.percent,
                              screen.height * 100 / screen.percent - kPanelHeight);
        // FitOnScreen may shrink the dialog; even with the window frame added it must fit the
        // room.
        dialog.FitOnScreen(available);
        const QSize framed = dialog.size() + WindowFrameSize();
        EXPECT_LE(framed.width(), available.width()) << where;
        EXPECT_LE(framed.height(), available.height()) << where;
        const QScrollArea* scrolling = dialog.ScrollingPage();
        // At 100 % every dialog must fit whole: no scrolling page and its size unchanged.
        if (screen.percent == 100) {
            EXPECT_EQ(scrolling, nullptr) << where << ": a dialog scrolls at 100 %";
            EXPECT_EQ(dialog.size(), whole) << where;
        }
        // When it scrolls, the page inside keeps the unshrunk size and fills the dialog, and the
        // dialog shows less area than the page.
        if (scrolling != nullptr) {
            // The page is the whole dialog, shown through the dialog's size.
            EXPECT_EQ(scrolling->widget()->size(), whole) << where;
            EXPECT_EQ(scrolling->geometry(), dialog.rect()) << where;
            EXPECT_LT(dialog.height() * dialog.width(), whole.height() * whole.width()) << where;
        }
        // Texts must still fit, and each control must stay inside its parent, which is the
        // scrolling page where there is one.
        for (const QWidget* control : dialog.Controls()) {
            EXPECT_EQ(TextCut(*control), "") << where << ": " << Describe(*control);
            EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                << where << ": " << Describe(*control);
        }
    }
}

TEST_P(DialogLayoutTest, NoControlCoversAnotherOrLeavesTheDialog)
{
    MTemplateDialog dialog(nullptr, DialogTemplateNumbered(GetParam().number));
    const std::vector<QWidget*> controls = dialog.Controls();
    // Each pair is checked once, as k starts after i; overlap is allowed only where a group box
    // wholly contains the other control.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect a = controls[i]->geometry();
        EXPECT_TRUE(dialog.rect().contains(a)) << Describe(*controls[i]);
        for (std::size_t k = i + 1; k < controls.size(); ++k) {
            const QRect b = controls[k]->geometry();
            const bool grouped = (qobject_cast<QGroupBox*>(controls[i]) && a.contains(b)) ||
                                 (qobject_cast<QGroupBox*>(controls[k]) && b.contains(a));
            EXPECT_TRUE(grouped || !a.intersects(b))
                << Describe(*controls[i]) << " and " << Describe(*controls[k]);
        }
    }
}

TEST_P(DialogLayoutTest, TitleShownWholeWithOnlyACloseButton)
{
    MTemplateDialog dialog(nullptr, DialogTemplateNumbered(GetParam().number));
    // TitleWidth gives the width the title needs; the dialog must be at least that wide.
    EXPECT_GE(dialog.width(), TitleWidth(dialog.windowTitle()));
    // Equal minimum and maximum sizes fix the size, so the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

std::vector<DialogCase> AllDialogCases()
{
    // Languages outside, templates inside: all Japanese cases come before the English ones.
    std::vector<DialogCase> cases;
    for (const char* language : kLanguages) {
        for (const DialogTemplate& t : DialogTemplates()) {
            cases.push_back({t.number, language});
        }
    }
    return cases;
}

// Names such as Dialog101_ja keep each case apart in the test output.
INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogLayoutTest, ::testing::ValuesIn(AllDialogCases()),
                         [](const ::testing::TestParamInfo<DialogCase>& dialog) {
                             return "Dialog" + std::to_string(dialog.param.number) + "_" +
                                    dialog.param.language;
                         });

// A label far too narrow for its text, an edit field right after it and a group box around
// both: the label grows, the field moves along, the group and the dialog grow with them.
TEST(DialogLayoutGrowthTest, ANarrowLabelPushesItsRowAndGrowsItsGroupAndTheDialog)
{
    QtTestApp();
    using K = ControlKind;
    // Template 900 of 60 by 40 dialog units: the first label has only 10 units for its long text,
    // the edit field with id 5 follows on the same row, and the last label sits on a row of its
    // own.
    const DialogTemplate narrow{900,
                                "幅",
                                60,
                                40,
                                {{K::GroupBox, -1, "枠", 2, 2, 56, 30},
                                 {K::Label, -1, "とても長い説明の文字列", 6, 12, 10, 8},
                                 {K::Edit, 5, nullptr, 18, 10, 20, 12},
                                 {K::Label, -1, "下", 6, 24, 8, 8}}};
    MTemplateDialog dialog(nullptr, narrow);
    const std::vector<QWidget*> controls = dialog.Controls();
    ASSERT_EQ(controls.size(), 4u);
    const QRect group = controls[0]->geometry();
    const QRect label = controls[1]->geometry();
    const QRect edit = controls[2]->geometry();
    const QRect below = controls[3]->geometry();
    // Converts dialog units with the dialog's own font, so the expected rectangles are computed as
    // the dialog computes them.
    const DialogUnits units(dialog.font());
    EXPECT_EQ(TextCut(*controls[1]), "");
    // The field keeps its 20-unit width and only moves right, past the grown label.
    EXPECT_EQ(edit.width(), units.ToPixels(0, 0, 20, 12).width());
    EXPECT_GT(edit.left(), label.right());
    EXPECT_EQ(below.topLeft(), units.ToPixels(6, 24, 8, 8).topLeft());  // another row: unmoved
    EXPECT_TRUE(group.contains(edit));
    EXPECT_GT(dialog.width(), group.right());
    // The dialog ends wider than its group and than its template's 60 units.
    EXPECT_GT(dialog.width(), units.ToPixels(0, 0, 60, 40).width());
}

// The popups the program shows, and their submenus.
void CollectMenus(const MenuEntry& popup, std::vector<const MenuEntry*>& menus)
{
    // Depth first: each popup is listed before its submenus.
    menus.push_back(&popup);
    for (const MenuEntry& entry : popup.items) {
        if (entry.popup) {
            CollectMenus(entry, menus);
        }
    }
}

std::vector<const MenuEntry*> ShownMenus()
{
    std::vector<const MenuEntry*> menus;
    // The menu button's popup and the tray popup are the two roots.
    CollectMenus(MyMenu()[kMenuButtonPopup], menus);
    CollectMenus(MyMenu()[kTrayPopup], menus);
    return menus;
}

class MenuTextTest : public ::testing::TestWithParam<const char*> {
protected:
    // Only the language is set here; the access-key test reads texts alone, while the width test
    // creates the test application itself.
    void SetUp() override { UseLanguage(GetParam()); }
    void TearDown() override { UseLanguage("ja"); }
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, MenuTextTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                             return std::string(language.param);
                         });

TEST_P(MenuTextTest, EveryAccessKeyIsUniqueWithinItsMenu)
{
    for (const MenuEntry* menu : ShownMenus()) {
        // Keys are compared in upper case, each mapped to the text that first used it, for the
        // failure message.
        std::map<QChar, std::string> keys;
        for (const MenuEntry& entry : menu->items) {
            const QString text = QString::fromStdString(ShownText(entry.text));
            const int at = text.indexOf(QLatin1Char('&'));
            // Items without an access key, or with '&' as their last character, are skipped.
            if (at < 0 || at + 1 >= text.size()) {
                continue;
            }
            const QChar key = text[at + 1].toUpper();
            EXPECT_FALSE(keys.count(key)) << menu->text << ": " << text.toStdString() << " and "
                                          << keys[key] << " share " << key.toLatin1();
            keys[key] = text.toStdString();
        }
    }
}

TEST_P(MenuTextTest, EveryItemShowsItsWholeText)
{
    QtTestApp();
    for (const MenuEntry* popup : ShownMenus()) {
        QMenu menu;
        // FillMenu builds a real menu; polishing and adjustSize give it the style's font and its
        // final size before anything is measured.
        FillMenu(menu, *popup);
        menu.ensurePolished();
        menu.adjustSize();
        const QFontMetrics metrics(menu.font());
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                continue;
            }
            // The '&' is not drawn, so it is removed before measuring; each item must be at least
            // as wide as the rest of its text and lie inside the menu.
            const QString shown = QString(action->text()).remove(QLatin1Char('&'));
            EXPECT_GE(menu.actionGeometry(action).width(), metrics.horizontalAdvance(shown))
                << action->text().toStdString();
            EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(action)))
                << action->text().toStdString();
        }
    }
}

}  // namespace
