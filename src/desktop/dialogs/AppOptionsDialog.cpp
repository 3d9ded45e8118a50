#include "desktop/dialogs/AppOptionsDialog.h"

#include <QCoreApplication>
#include <array>

#include "backends/linux/AutostartEntry.h"
#include "desktop/dialogs/AssociationChoice.h"
#include "desktop/window/MMainWindow.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "shell/Associations.h"

namespace {

using K = ControlKind;

// The radio button of each exitSaveMode: leave, save automatically, ask.
constexpr std::array<int, 3> kExitSaveButtons = {1010, 1008, 1009};

void FollowAutostart(CommandTarget* owner, bool wanted)
{
    const XdgFolders folders = XdgFolders::FromEnvironment();
    if (wanted == AutostartRegistered(folders)) {
        return;
    }
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    if (wanted && RegisterAutostart(folders, program) < 0) {
        ShowMessage("スタートアップへの登録に失敗しました。", "エラー", owner);
    } else if (!wanted && UnregisterAutostart(folders) < 0) {
        ShowMessage("スタートアップの登録解除に失敗しました。", "エラー", owner);
    }
}

}  // namespace

const DialogTemplate& AppOptionsTemplate()
{
    static const DialogTemplate t{
        104,
        "アプリケーションの設定",
        202,
        233,
        {{K::DefaultButton, 1, "OK", 37, 212, 50, 14},
         {K::Button, 2, "ｷｬﾝｾﾙ", 115, 212, 50, 14},
         {K::CheckBox, 1007, "変異種が発生しても、保存ダイアログボックスを表示しない", 7, 10, 188,
          10},
         {K::GroupBox, -1, "アプリケーション終了時のQOBファイルの保存", 7, 30, 188, 62},
         {K::RadioButton, 1010, "保存せずに終了する", 14, 45, 174, 10},
         {K::RadioButton, 1008, "自動保存する", 14, 59, 174, 10},
         {K::RadioButton, 1009, "保存するかをダイアログボックスで確認する", 14, 73, 174, 10},
         {K::GroupBox, -1, "関連付け", 7, 102, 188, 48},
         {K::CheckBox, 1012, "QOBファイルに関連付けする", 14, 117, 174, 10},
         {K::CheckBox, 1013, "KIファイルに関連付けする", 14, 132, 174, 10},
         {K::CheckBox, 1014, "スタートアップに登録する", 7, 162, 188, 10}}};
    return t;
}

AppOptionsDialog::AppOptionsDialog(MMainWindow& window)
    : MTemplateDialog(&window, AppOptionsTemplate())
{
    const MInitInfo& info = InitInfo();
    SetChecked(1007, info.noMutantPrompt == 1);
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
    for (std::size_t mode = 0; mode < kExitSaveButtons.size(); ++mode) {
        if (IsChecked(kExitSaveButtons[mode])) {
            info.exitSaveMode = static_cast<std::uint8_t>(mode);
        }
    }
    FollowAssociation(this, IsChecked(1012), info.qobAssociated, AssociateQob, UnassociateQob,
                      "QOB");
    FollowAssociation(this, IsChecked(1013), info.kiAssociated, AssociateKi, UnassociateKi, "KI");
    FollowAutostart(this, IsChecked(1014));
    accept();
}

void RunAppOptionsDialog(MMainWindow& window)
{
    AppOptionsDialog dialog(window);
    window.RunDialog(dialog);
}
