#pragma once
// A modal dialog built from a template: its controls are found by number, a click on a push
// button, check box or radio button reaches HandleCommand with the control's number (1 = OK,
// 2 = Cancel), and a dialog may show a colour swatch at the place its template gives it. The
// dialog's pictures are drawn in the device pixels of its screen, again when that changes. A
// dialog larger than the free area of its screen (a tall one at 200 %) keeps within it and
// scrolls its controls.
#include <QDialog>
#include <memory>
#include <vector>

#include "desktop/dialogs/DialogTemplate.h"
#include "platform/CommandTarget.h"

class QAbstractButton;
class QLineEdit;
class QScrollArea;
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

    // The controls, in the template's order.
    std::vector<QWidget*> Controls() const;
    // Fits a dialog of fixed size with its window frame into `available` (logical pixels, the
    // free area of a screen): where it would not fit, its controls move onto a page that scrolls
    // within it. Done at every showing for the dialog's own screen.
    void FitOnScreen(QSize available);
    // The scrolling page holding the controls, or null while the dialog fits whole.
    QScrollArea* ScrollingPage() const { return scrolling_; }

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
    void showEvent(QShowEvent* event) override;
    // Paints the swatch on its place.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the pictures again when the device pixel ratio changed since they were drawn.
    void FollowPixelRatio();

    std::vector<std::unique_ptr<QWidget>> controls_;
    SwatchMemory* swatch_ = nullptr;
    QWidget* swatchPlace_ = nullptr;
    QScrollArea* scrolling_ = nullptr;  // a child of the dialog once it scrolls
    QSize wholeSize_;                   // the size at which every control shows
    qreal picturesRatio_;               // the device pixel ratio the pictures were drawn at
};
