#pragma once
// Dialog 112 "アプリケーションの設定": preview background, transparent previews, file associations.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include <functional>

#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;
struct SwatchMemory;

class AppSettingsDialog : public MTemplateDialog {
public:
    // `memory`: the swatch state kept between openings; `showCurrentTree` redraws the window's
    // previews and name lines once the preview settings changed.
    AppSettingsDialog(QWidget* parent, SwatchMemory& memory, std::function<void()> showCurrentTree);

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    SwatchMemory& memory_;
    std::function<void()> showCurrentTree_;
};

void RunAppSettingsDialog(DialogHost& host, SwatchMemory& memory,
                          std::function<void()> showCurrentTree);
