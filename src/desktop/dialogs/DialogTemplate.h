#pragma once
// The program's dialog templates as data (controls with their numbers, texts and places in dialog
// units) and the building of a Qt dialog from one. Dialog units are converted with the metrics of
// the font the dialog really uses, as the window system does: a horizontal unit is a quarter of
// the font's average character width, a vertical unit an eighth of its height. Where a text still
// needs more room, its control and the dialog grow (DialogLayout.h).
#include <QRect>
#include <memory>
#include <vector>

class QDialog;
class QFont;
class QWidget;

enum class ControlKind {
    DefaultButton,
    Button,
    GroupBox,
    Label,
    Edit,
    ReadOnlyEdit,  // without a border
    CheckBox,
    RadioButton,
    ComboBox,  // a drop-down list to choose from; its text, when given, is its first entry
    Picture,   // a framed picture, scaled to fit
    Swatch,    // the place of a dialog's colour swatch, at least kSwatchSize pixels square
};

struct ControlTemplate {
    ControlKind kind;
    int number;  // -1 for a label without a number
    const char* text;
    int x, y, width, height;  // dialog units
};

struct DialogTemplate {
    int number;
    const char* title;
    int width, height;  // dialog units
    std::vector<ControlTemplate> controls;
};

// Every template of the program, one entry per dialog number.
const std::vector<DialogTemplate>& DialogTemplates();
// The template of that number (one of DialogTemplates()).
const DialogTemplate& DialogTemplateNumbered(int number);

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

private:
    int baseX_;
    int baseY_;
};

// Titles the dialog, gives it the dialog font, its size and its controls; each numbered control
// gets its number as object name, the swatch's place the name "swatch". The controls are the
// caller's (children of the dialog, to be destroyed before it).
std::vector<std::unique_ptr<QWidget>> BuildDialog(QDialog& dialog, const DialogTemplate& source);
