/*
 * Turns a dialog template into live Qt widgets. MakeControl creates one widget per control kind,
 * DialogUnits converts dialog units to pixels from the metrics of a font, and BuildDialog ties
 * them together. BuildDialog sets the dialog's 9-point font first and measures that same font, so
 * units match what is drawn. It then gathers each widget with its pixel place, lets FitControls
 * grow and move the places, and fixes the dialog at the size returned. The caller owns the
 * widgets; the layout step only holds raw pointers to them.
 */
#include "desktop/dialogs/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "desktop/dialogs/DialogLayout.h"
#include "desktop/widgets/UiFonts.h"
#include "language/ShownText.h"

namespace {

using K = ControlKind;

// The window system's rounding of a * b / c.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so that a * b cannot overflow int before the division.
    const long long product = static_cast<long long>(a) * b;
    // Rounds half away from zero: MulDiv(7, 6, 4) is (42 + 2) / 4 = 11 for 10.5, and MulDiv(-7, 6,
    // 4) is (-42 - 2) / 4 = -11.
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

// A template's text as the user reads it (the templates hold the Japanese texts).
QString Shown(const char* text)
{
    // A control without text (null) is shown as the empty string rather than passing null on.
    return QString::fromStdString(ShownText(text == nullptr ? "" : text));
}

std::unique_ptr<QWidget> MakeControl(QDialog& dialog, const ControlTemplate& c)
{
    const QString text = Shown(c.text);
    switch (c.kind) {
        case K::DefaultButton:
        case K::Button: {
            // With autoDefault off, a button does not become the default when it gets focus, so
            // Enter only ever presses the template's DefaultButton.
            auto button = std::make_unique<QPushButton>(text, &dialog);
            button->setAutoDefault(false);
            button->setDefault(c.kind == K::DefaultButton);
            return button;
        }
        case K::GroupBox:
            return std::make_unique<QGroupBox>(text, &dialog);
        case K::Label:
            return std::make_unique<QLabel>(text, &dialog);
        case K::Edit:
            return std::make_unique<QLineEdit>(&dialog);
        case K::ReadOnlyEdit: {
            auto edit = std::make_unique<QLineEdit>(&dialog);
            edit->setReadOnly(true);
            // No frame, so the text reads like a label that can still be selected and copied.
            edit->setFrame(false);
            return edit;
        }
        case K::CheckBox:
            return std::make_unique<QCheckBox>(text, &dialog);
        case K::RadioButton: {
            auto radio = std::make_unique<QRadioButton>(text, &dialog);
            radio->setFocusPolicy(Qt::ClickFocus);  // radio buttons are no tab stops
            return radio;
        }
        case K::ComboBox: {
            auto list = std::make_unique<QComboBox>(&dialog);
            // Checking the raw text rather than `text` keeps a control without text from getting
            // an empty first entry.
            if (c.text != nullptr) {
                list->addItem(text);
            }
            return list;
        }
        case K::Picture: {
            auto picture = std::make_unique<QLabel>(&dialog);
            picture->setFrameShape(QFrame::Box);
            picture->setAlignment(Qt::AlignCenter);
            return picture;
        }
        case K::Swatch: {
            auto place = std::make_unique<QWidget>(&dialog);
            // An empty widget whose only job is to hold the swatch's place; the name lets the
            // dialog find it.
            place->setObjectName(QStringLiteral("swatch"));
            return place;
        }
    }
    return nullptr;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The 52 letters give twice the average character width per 26; halving with +1 rounds it: 312
    // pixels gives 312 / 26 = 12, then (12 + 1) / 2 = 6.
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (width / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    // A horizontal unit is baseX / 4 and a vertical one baseY / 8: with baseX 6 and baseY 15, a 50
    // x 14 button becomes MulDiv(50, 6, 4) = 75 by MulDiv(14, 15, 8) = 26 pixels.
    return QRect(MulDiv(x, baseX_, 4), MulDiv(y, baseY_, 8), MulDiv(width, baseX_, 4),
                 MulDiv(height, baseY_, 8));
}

std::vector<std::unique_ptr<QWidget>> BuildDialog(QDialog& dialog, const DialogTemplate& source)
{
    std::vector<std::unique_ptr<QWidget>> controls;
    // The font is set on the dialog before DialogUnits measures it, so the children inherit
    // exactly the font the units were taken from.
    QFont font(QString::fromUtf8(kDialogFontFace));
    font.setPointSize(9);
    dialog.setFont(font);
    dialog.setWindowTitle(Shown(source.title));
    dialog.setObjectName(QString::number(source.number));
    const DialogUnits units(font);
    std::vector<PlacedControl> places;
    for (const ControlTemplate& c : source.controls) {
        std::unique_ptr<QWidget> control = MakeControl(dialog, c);
        // Labels numbered -1 stay unnamed, so a lookup by number cannot find them.
        if (c.number >= 0) {
            control->setObjectName(QString::number(c.number));
        }
        if (c.kind == K::GroupBox) {
            // A group box goes to the bottom of the stacking order so that it never paints over
            // the controls it encloses.
            control->lower();
        }
        // The raw pointer stays valid because `controls` keeps the owning pointer for as long as
        // `places` is used.
        places.push_back({control.get(), c.kind, units.ToPixels(c.x, c.y, c.width, c.height)});
        controls.push_back(std::move(control));
    }
    // The margin is 7 x 7 dialog units, added only along an axis where fitting pushed the controls
    // beyond their template extent.
    const QSize size =
        FitControls(places, units.ToPixels(0, 0, source.width, source.height).size(),
                    TitleWidth(dialog.windowTitle()), units.ToPixels(0, 0, 7, 7).size());
    // The fixed size makes the dialog unresizable; FitControls has already sized it to hold every
    // grown control and the title.
    dialog.setFixedSize(size);
    // A dialog of fixed size offers only its close button: nothing to minimise or maximise.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return controls;
}
