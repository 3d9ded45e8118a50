#pragma once
// Dialog 112 "アプリケーションの設定": preview background, transparent previews, file associations.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;
struct SwatchMemory;

class AppSettingsDialog : public MTemplateDialog {
public:
    explicit AppSettingsDialog(DialogHost& window);

protected:
    void OnOk() override;
    void OnControl(int number) override;

private:
    DialogHost& window_;
    SwatchMemory& memory_;
};

void RunAppSettingsDialog(DialogHost& window);
