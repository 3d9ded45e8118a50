#pragma once
// Dialog 127 "透過ウインドウの設定": follow the skin, see-through with an opacity, or opaque.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;

class TransparencyDialog : public MTemplateDialog {
public:
    explicit TransparencyDialog(DialogHost& window);

protected:
    void OnOk() override;

private:
    DialogHost& window_;
};

void RunTransparencyDialog(DialogHost& window);
