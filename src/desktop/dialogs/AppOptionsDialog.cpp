/*
 * Dialog 104 fills its boxes from the in-memory settings when it is built. OnOk writes them back
 * and then makes or removes the associations and the autostart entry to match the boxes before
 * closing. The autostart state lives only in the XDG folders, which are read again each time
 * rather than kept in the settings.
 */
#include "desktop/dialogs/AppOptionsDialog.h"

#include <QCoreApplication>
#include <array>

#include "backends/linux/AutostartEntry.h"
#include "desktop/dialogs/AssociationChoice.h"
#include "desktop/dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "shell/Associations.h"

namespace {

// The radio button of each exitSaveMode: leave, save automatically, ask.
constexpr std::array<int, 3> kExitSaveButtons = {1010, 1008, 1009};

// Does nothing when the entry already matches the box; otherwise it registers or unregisters, and
// a negative result shows an error message.
void FollowAutostart(CommandTarget* owner, bool wanted)
{
    const XdgFolders folders = XdgFolders::FromEnvironment();
    if (wanted == AutostartRegistered(folders)) {
        return;
    }
    // The running executable's own path, so the session starts this very binary.
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    if (wanted && RegisterAutostart(folders, program) < 0) {
        ShowMessage("スタートアップへの登録に失敗しました。", "エラー", owner);
    } else if (!wanted && UnregisterAutostart(folders) < 0) {
        ShowMessage("スタートアップの登録解除に失敗しました。", "エラー", owner);
    }
}

}  // namespace

AppOptionsDialog::AppOptionsDialog(QWidget* parent)
    : MTemplateDialog(parent, DialogTemplateNumbered(104))
{
    const MInitInfo& info = InitInfo();
    SetChecked(1007, info.noMutantPrompt == 1);
    // A mode above 2 selects the first button (leave), which keeps the array index in range: 5
    // checks 1010.
    const int mode = info.exitSaveMode <= 2 ? info.exitSaveMode : 0;
    SetChecked(kExitSaveButtons[static_cast<std::size_t>(mode)], true);
    SetChecked(1012, info.qobAssociated == 1);
    SetChecked(1013, info.kiAssociated == 1);
    SetChecked(1014, AutostartRegistered(XdgFolders::FromEnvironment()));
}

void AppOptionsDialog::OnOk()
{
    MInitInfo& info = InitInfo();
    info.noMutantPrompt = IsChecked(1007) ? 1 : 0;
    // When no button is checked, exitSaveMode keeps its earlier value.
    for (std::size_t mode = 0; mode < kExitSaveButtons.size(); ++mode) {
        if (IsChecked(kExitSaveButtons[mode])) {
            info.exitSaveMode = static_cast<std::uint8_t>(mode);
        }
    }
    // Each association goes through FollowAssociation with the box state and the stored flag.
    FollowAssociation(this, IsChecked(1012), info.qobAssociated, AssociateQob, UnassociateQob,
                      "QOB");
    FollowAssociation(this, IsChecked(1013), info.kiAssociated, AssociateKi, UnassociateKi, "KI");
    FollowAutostart(this, IsChecked(1014));
    accept();
}

void RunAppOptionsDialog(DialogHost& host)
{
    AppOptionsDialog dialog(host.DialogParent());
    host.RunDialog(dialog);
}
