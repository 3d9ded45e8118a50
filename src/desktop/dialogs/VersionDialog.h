#pragma once
// Dialog 110 "バージョン情報".
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class MMainWindow;

class VersionDialog : public MTemplateDialog {
public:
    explicit VersionDialog(MMainWindow& window);
};

void RunVersionDialog(MMainWindow& window);
