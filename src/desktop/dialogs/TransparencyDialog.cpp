#include "desktop/dialogs/TransparencyDialog.h"

#include "desktop/dialogs/DialogHost.h"
#include "settings/ProcessValues.h"

TransparencyDialog::TransparencyDialog(DialogHost& window)
    : MTemplateDialog(window.DialogParent(), DialogTemplateNumbered(127)), window_(window)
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
    window_.ApplyTransparency();
    accept();
}

void RunTransparencyDialog(DialogHost& window)
{
    TransparencyDialog dialog(window);
    window.RunDialog(dialog);
}
