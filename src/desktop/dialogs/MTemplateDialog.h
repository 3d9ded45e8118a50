#pragma once
// A modal dialog built from a template: its controls are found by number, a click on a push
// button, check box or radio button reaches HandleCommand with the control's number (1 = OK,
// 2 = Cancel), and a dialog may show a colour swatch at the place its template gives it. The
// dialog's pictures are drawn in the device pixels of its screen, again when that changes.
#include <QDialog>
#include <memory>
#include <vector>

#include "desktop/dialogs/DialogTemplate.h"
#include "platform/CommandTarget.h"

class QAbstractButton;
class QLineEdit;
struct SwatchMemory;

class MTemplateDialog : public QDialog, public CommandTarget {
public:
    MTemplateDialog(QWidget* owner, const DialogTemplate& source);
    ~MTemplateDialog() override;

    QLineEdit* Edit(int number) const;
    QAbstractButton* Button(int number) const;
    bool IsChecked(int number) const;
    void SetChecked(int number, bool checked);
    // The field's text read as a signed decimal number, as the window system reads a dialog
    // item: optional blanks and sign, then digits only; anything else (or nothing) reads as 0.
    int ItemInt(int number) const;
    void SetItemInt(int number, int value);

    // 1 runs OnOk, 2 ends the dialog as cancelled, any other number goes to OnControl.
    void HandleCommand(int number) override;

protected:
    virtual void OnOk() { accept(); }
    virtual void OnControl(int) {}
    // The swatch painted at the template's swatch place, its surface drawn at the dialog's
    // device pixel ratio; it must outlive the dialog.
    void ShowSwatch(SwatchMemory* swatch);
    // Draws the dialog's own pictures again after its device pixel ratio changed (the dialog
    // moved to a screen of another scale); the swatch is drawn again without it.
    virtual void RedrawPictures() {}
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::unique_ptr<QWidget>> controls_;
    SwatchMemory* swatch_ = nullptr;
    qreal picturesRatio_;  // the device pixel ratio the pictures were drawn at
};
