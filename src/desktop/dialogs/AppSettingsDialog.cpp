/*
 * Dialog 112 shows the transparent-preview flag, both association boxes and a preview-colour
 * swatch whose state lives in the caller's SwatchMemory. That memory is held by reference, so it
 * must outlive the dialog, and a colour picked here is still there at the next opening. Button
 * 1003 picks a colour; OnOk stores it and the flag, redraws through the callback, then follows the
 * associations.
 */
#include "desktop/dialogs/AppSettingsDialog.h"

#include <utility>

#include "desktop/dialogs/AssociationChoice.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogHost.h"
#include "settings/ProcessValues.h"
#include "shell/Associations.h"

AppSettingsDialog::AppSettingsDialog(QWidget* parent, SwatchMemory& memory,
                                     std::function<void()> showCurrentTree)
    : MTemplateDialog(parent, DialogTemplateNumbered(112)),
      memory_(memory),
      showCurrentTree_(std::move(showCurrentTree))
{
    const MInitInfo& info = InitInfo();
    SetChecked(1002, info.previewTransparent == 1);
    SetChecked(1013, info.kiAssociated == 1);
    SetChecked(1012, info.qobAssociated == 1);
    // The swatch is initialised from the settings before it is shown.
    InitSwatch(memory_, info);
    ShowSwatch(&memory_);
}

void AppSettingsDialog::OnControl(int number)
{
    // The dialog is repainted only when the chooser reports a choice.
    if (number == 1003 && ChooseSwatchColour(memory_, this)) {
        update();
    }
}

void AppSettingsDialog::OnOk()
{
    MInitInfo& info = InitInfo();
    StoreSwatchColour(info, memory_.chosen);
    info.previewTransparent = IsChecked(1002) ? 1 : 0;
    // The redraw runs after both preview settings are stored, so it already sees the new values.
    showCurrentTree_();
    FollowAssociation(this, IsChecked(1012), info.qobAssociated, AssociateQob, UnassociateQob,
                      "QOB");
    FollowAssociation(this, IsChecked(1013), info.kiAssociated, AssociateKi, UnassociateKi, "KI");
    accept();
}

void RunAppSettingsDialog(DialogHost& host, SwatchMemory& memory,
                          std::function<void()> showCurrentTree)
{
    AppSettingsDialog dialog(host.DialogParent(), memory, std::move(showCurrentTree));
    host.RunDialog(dialog);
}
