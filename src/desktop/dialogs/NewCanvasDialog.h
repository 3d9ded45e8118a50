#pragma once
// Dialog 101 "キャンバスの新規作成": size, background and interval of a new canvas.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include <QString>
#include <functional>
#include <utility>

#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;
class MCanvas;
struct SwatchMemory;

class NewCanvasDialog : public MTemplateDialog {
public:
    // Makes the new canvas on `canvas` (the growth timer of `host` stopped meanwhile); `memory`
    // is the swatch state kept between openings. OK calls `keepCanvas` once the entries are
    // valid, before anything of `canvas` changes; when it returns false (the old canvas could not
    // be kept) the canvas stays as it was and the dialog stays open.
    NewCanvasDialog(
        DialogHost& host, MCanvas& canvas, SwatchMemory& memory,
        std::function<bool()> keepCanvas = [] { return true; });
    // Lets go of the chosen picture: the canvas keeps its own background.
    ~NewCanvasDialog() override;

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    DialogHost& host_;
    MCanvas& canvas_;
    SwatchMemory& memory_;
    std::function<bool()> keepCanvas_;
    // The width and height typed before "the size of the desktop" was checked.
    std::pair<QString, QString> typedSize_;
};

void RunNewCanvasDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory,
                        std::function<bool()> keepCanvas);

// The canvas "the size of the desktop": the screen `window` is on (the primary one without a
// window) at its logical size, with a zoom of its display scale rounded to the nearest integer
// (at least 1). The wallpaper shows each canvas pixel as a zoom x zoom block, so a garden looks
// alike at every scale; the size is rounded up so that the wallpaper covers the screen.
struct DesktopCanvas {
    QSize size;
    int zoom = 1;
};
DesktopCanvas DesktopCanvasShape(const QWidget* window);
