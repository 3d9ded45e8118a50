#include "desktop/dialogs/AppSettingsDialog.h"

#include "desktop/dialogs/AssociationChoice.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogHost.h"
#include "settings/ProcessValues.h"
#include "shell/Associations.h"

AppSettingsDialog::AppSettingsDialog(DialogHost& window)
    : MTemplateDialog(window.DialogParent(), DialogTemplateNumbered(112)),
      window_(window),
      memory_(window.AppSettingsMemory())
{
    const MInitInfo& info = InitInfo();
    SetChecked(1002, info.previewTransparent == 1);
    SetChecked(1013, info.kiAssociated == 1);
    SetChecked(1012, info.qobAssociated == 1);
    InitSwatch(memory_, info);
    ShowSwatch(&memory_);
}

void AppSettingsDialog::OnControl(int number)
{
    if (number == 1003 && ChooseSwatchColour(memory_, this)) {
        update();
    }
}

void AppSettingsDialog::OnOk()
{
    MInitInfo& info = InitInfo();
    StoreSwatchColour(info, memory_.chosen);
    info.previewTransparent = IsChecked(1002) ? 1 : 0;
    window_.ShowCurrentTree();
    FollowAssociation(this, IsChecked(1012), info.qobAssociated, AssociateQob, UnassociateQob,
                      "QOB");
    FollowAssociation(this, IsChecked(1013), info.kiAssociated, AssociateKi, UnassociateKi, "KI");
    accept();
}

void RunAppSettingsDialog(DialogHost& window)
{
    AppSettingsDialog dialog(window);
    window.RunDialog(dialog);
}
