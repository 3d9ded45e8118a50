// Dialogs 112 (application settings), 127 (window transparency) and 110 (version).
#include <QLineEdit>

#include "app/settings/ProcessValues.h"
#include "app/shell/Associations.h"
#include "app/window/Dialogs.h"
#include "app/window/MMainWindow.h"
#include "app/window/PartPreviews.h"
#include "platform/Platform.h"
#include "ui/skin/WindowTransparency.h"

namespace {

const QPoint kAppSettingsSwatch{180, 64};

// One file association as its check box says; the setting follows only what succeeded.
void FollowAssociation(CommandTarget* owner, bool wanted, std::uint8_t& associated,
                       int (*associate)(), int (*unassociate)(), const char* kind)
{
    // A negative return counts as failure: an error is shown with the kind appended and the flag
    // keeps its old value. Any other return sets the flag to match the box.
    if (wanted) {
        if (associate() < 0) {
            ShowMessage(std::string("関連付けに失敗しました。") + kind, "エラー", owner);
        } else {
            associated = 1;
        }
    } else if (unassociate() < 0) {
        ShowMessage(std::string("関連付け解除に失敗しました。") + kind, "エラー", owner);
    } else {
        associated = 0;
    }
}

}  // namespace

AppSettingsDialog::AppSettingsDialog(MMainWindow& window)
    : MTemplateDialog(&window, AppSettingsTemplate()),
      window_(window),
      memory_(window.AppSettingsMemory())
{
    const MInitInfo& info = InitInfo();
    // Each box is checked only when its stored flag is exactly 1.
    SetChecked(1002, info.previewTransparent == 1);
    SetChecked(1013, info.kiAssociated == 1);
    SetChecked(1012, info.qobAssociated == 1);
    InitSwatch(memory_, info);
    ShowSwatch(&memory_, kAppSettingsSwatch);
}

void AppSettingsDialog::OnControl(int number)
{
    // Only control 1003 is handled, and the dialog repaints only if a colour was chosen.
    if (number == 1003 && ChooseSwatchColour(memory_, this)) {
        update();
    }
}

void AppSettingsDialog::OnOk()
{
    // Unpacks the colour with the same byte layout as the canvas dialogs: red low, then green,
    // then blue.
    MInitInfo& info = InitInfo();
    info.backRed = static_cast<std::int32_t>(memory_.chosen & 0xFF);
    info.backGreen = static_cast<std::int32_t>((memory_.chosen >> 8) & 0xFF);
    info.backBlue = static_cast<std::int32_t>((memory_.chosen >> 16) & 0xFF);
    info.previewTransparent = IsChecked(1002) ? 1 : 0;
    // Previews are refreshed with the new colour and transparency before the associations are
    // tried. A failed association still lets the dialog close.
    RefreshPartPreviews(window_);
    // QOB is handled before KI, and each failure shows its own message.
    FollowAssociation(this, IsChecked(1012), info.qobAssociated, AssociateQob, UnassociateQob,
                      "QOB");
    FollowAssociation(this, IsChecked(1013), info.kiAssociated, AssociateKi, UnassociateKi, "KI");
    accept();
}

TransparencyDialog::TransparencyDialog(MMainWindow& window)
    : MTemplateDialog(&window, TransparencyTemplate()), window_(window)
{
    const MInitInfo& info = InitInfo();
    SetItemInt(1168, info.opacity);
    // Mode 1 checks 1132, 2 checks 1133, and any other value checks 1131. OnOk maps them back to
    // 0, 1 or 2, so a stored value outside 0 to 2 becomes 0.
    SetChecked(info.transparencyMode == 1 ? 1132 : info.transparencyMode == 2 ? 1133 : 1131, true);
}

void TransparencyDialog::OnOk()
{
    // The same rules as at start-up and after a skin change.
    MInitInfo& info = InitInfo();
    // The opacity is stored as typed, with no range check here.
    info.opacity = ItemInt(1168);
    info.transparencyMode = IsChecked(1131) ? 0 : IsChecked(1132) ? 1 : 2;
    ApplyWindowTransparency(window_);
    window_.update();
    accept();
}

VersionDialog::VersionDialog(MMainWindow& window) : MTemplateDialog(&window, VersionTemplate())
{
    Edit(1015)->setText(QStringLiteral("（なし）"));
}

void RunAppSettingsDialog(MMainWindow& window)
{
    AppSettingsDialog dialog(window);
    window.RunDialog(dialog);
}

void RunTransparencyDialog(MMainWindow& window)
{
    TransparencyDialog dialog(window);
    window.RunDialog(dialog);
}

void RunVersionDialog(MMainWindow& window)
{
    VersionDialog dialog(window);
    window.RunDialog(dialog);
}
