/*
 * Shows the opacity and the transparency mode from the settings record, with mode 1 and 2 on
 * buttons 1132 and 1133 and any other mode on 1131. OK writes both back and calls apply before
 * closing.
 */
#include "desktop/dialogs/TransparencyDialog.h"

#include <utility>

#include "desktop/dialogs/DialogHost.h"
#include "settings/ProcessValues.h"

TransparencyDialog::TransparencyDialog(QWidget* parent, std::function<void()> apply)
    : MTemplateDialog(parent, DialogTemplateNumbered(127)), apply_(std::move(apply))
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
    // Unchecked 1131 and 1132 fall through to mode 2.
    info.transparencyMode = IsChecked(1131) ? 0 : IsChecked(1132) ? 1 : 2;
    apply_();
    accept();
}

void RunTransparencyDialog(DialogHost& host, std::function<void()> apply)
{
    TransparencyDialog dialog(host.DialogParent(), std::move(apply));
    host.RunDialog(dialog);
}
