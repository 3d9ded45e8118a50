#pragma once
// Dialog 104 "アプリケーションの設定": the mutant save prompt, what closing does with the canvas,
// both file associations and starting with the session (an XDG autostart entry). The settings
// change in memory and reach the settings file as every other setting does; the associations and
// the autostart entry are made or removed at once. Owned by the main window, opened by one of its
// commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;

class AppOptionsDialog : public MTemplateDialog {
public:
    explicit AppOptionsDialog(QWidget* parent);

protected:
    void OnOk() override;
};

void RunAppOptionsDialog(DialogHost& host);
