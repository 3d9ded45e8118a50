#pragma once
// Dialog 102 "設定": background and interval of the current canvas.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;
class MCanvas;
struct SwatchMemory;

class CanvasSettingsDialog : public MTemplateDialog {
public:
    // Works on `canvas`; `memory` is the swatch state kept between openings.
    CanvasSettingsDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory);
    // Lets go of the chosen picture: the canvas keeps its own background.
    ~CanvasSettingsDialog() override;

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    DialogHost& host_;
    MCanvas& canvas_;
    SwatchMemory& memory_;
};

void RunCanvasSettingsDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory);
