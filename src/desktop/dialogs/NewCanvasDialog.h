#pragma once
// Dialog 101 "キャンバスの新規作成": size, background and interval of a new canvas.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;
struct SwatchMemory;

class NewCanvasDialog : public MTemplateDialog {
public:
    explicit NewCanvasDialog(DialogHost& window);
    // Lets go of the chosen picture: the canvas keeps its own background.
    ~NewCanvasDialog() override;

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    DialogHost& window_;
    SwatchMemory& memory_;
};

void RunNewCanvasDialog(DialogHost& window);

// The size a canvas "the size of the desktop" gets: the screen `window` is on (the primary one
// without a window), in device pixels, so that the wallpaper shows it pixel for pixel at any
// display scale.
QSize DesktopSize(const QWidget* window);
