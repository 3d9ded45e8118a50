#include "desktop/dialogs/TransparencyDialog.h"

#include "desktop/skin/WindowTransparency.h"
#include "desktop/window/MMainWindow.h"
#include "settings/ProcessValues.h"

TransparencyDialog::TransparencyDialog(MMainWindow& window)
    : MTemplateDialog(&window, DialogTemplateNumbered(127)), window_(window)
{
    const MInitInfo& info = InitInfo();
    SetItemInt(1168, info.opacity);
    SetChecked(info.transparencyMode == 1 ? 1132 : info.transparencyMode == 2 ? 1133 : 1131, true);
}

void TransparencyDialog::OnOk()
{
    // The same rules as at start-up and after a skin change.
    MInitInfo& info = InitInfo();
    info.opacity = ItemInt(1168);
    info.transparencyMode = IsChecked(1131) ? 0 : IsChecked(1132) ? 1 : 2;
    ApplyWindowTransparency(window_);
    window_.update();
    accept();
}

void RunTransparencyDialog(MMainWindow& window)
{
    TransparencyDialog dialog(window);
    window.RunDialog(dialog);
}
