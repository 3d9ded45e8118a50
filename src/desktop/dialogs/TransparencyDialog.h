#pragma once
// Dialog 127 "透過ウインドウの設定": follow the skin, see-through with an opacity, or opaque.
// Owned by the main window, opened by one of its commands; public so that tests can drive it.
#include <functional>

#include "desktop/dialogs/MTemplateDialog.h"

class DialogHost;

class TransparencyDialog : public MTemplateDialog {
public:
    // `apply` applies the see-through setting again from the settings record and the skin.
    TransparencyDialog(QWidget* parent, std::function<void()> apply);

protected:
    void OnOk() override;

private:
    std::function<void()> apply_;
};

void RunTransparencyDialog(DialogHost& host, std::function<void()> apply);
