#pragma once
// The program's dialog templates as data (controls with their numbers, texts and places in dialog
// units) and the building of a Qt dialog from one. Dialog units are converted with the dialog
// font's metrics as the window system does: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height.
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
    ComboBox,  // a drop-down list to choose from
    Picture,   // a framed picture, scaled to fit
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

const DialogTemplate& NewCanvasTemplate();       // 101
const DialogTemplate& CanvasSettingsTemplate();  // 102
const DialogTemplate& VersionTemplate();         // 110
const DialogTemplate& AppSettingsTemplate();     // 112
const DialogTemplate& TransparencyTemplate();    // 127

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
// gets its number as object name. The controls are the caller's (children of the dialog, to be
// destroyed before it).
std::vector<std::unique_ptr<QWidget>> BuildDialog(QDialog& dialog, const DialogTemplate& source);
