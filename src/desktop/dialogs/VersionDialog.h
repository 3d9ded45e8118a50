#pragma once
// Dialog 110 "バージョン情報".
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;

class VersionDialog : public MTemplateDialog {
public:
    explicit VersionDialog(QWidget* parent);
};

void RunVersionDialog(DialogHost& host);
