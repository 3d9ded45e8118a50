#include "desktop/dialogs/AppSettingsDialog.h"

#include "desktop/dialogs/AssociationChoice.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/PartPreviews.h"
#include "settings/ProcessValues.h"
#include "shell/Associations.h"

AppSettingsDialog::AppSettingsDialog(MMainWindow& window)
    : MTemplateDialog(&window, DialogTemplateNumbered(112)),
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
    RefreshPartPreviews(window_);
    FollowAssociation(this, IsChecked(1012), info.qobAssociated, AssociateQob, UnassociateQob,
                      "QOB");
    FollowAssociation(this, IsChecked(1013), info.kiAssociated, AssociateKi, UnassociateKi, "KI");
    accept();
}

void RunAppSettingsDialog(MMainWindow& window)
{
    AppSettingsDialog dialog(window);
    window.RunDialog(dialog);
}
