#include "desktop/dialogs/CanvasSettingsDialog.h"

#include "canvas/MCanvas.h"
#include "desktop/dialogs/CanvasDialogControls.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"

CanvasSettingsDialog::CanvasSettingsDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory)
    : MTemplateDialog(host.DialogParent(), DialogTemplateNumbered(102)),
      host_(host),
      canvas_(canvas),
      memory_(memory)
{
    SetItemInt(1006, canvas.updateInterval);
    SetItemInt(kRenewalEdit, canvas.renewal.HalfLife());
    InitSwatchFromCanvas(memory_, canvas);
    ShowSwatch(&memory_);
}

CanvasSettingsDialog::~CanvasSettingsDialog()
{
    ReleaseSourcePicture(memory_);
}

void CanvasSettingsDialog::OnControl(int number)
{
    SwatchControl(*this, memory_, number);
}

void CanvasSettingsDialog::OnOk()
{
    const int interval = ItemInt(1006);
    if (!IntervalInRange(interval)) {
        ShowMessage(kIntervalMessage, "修正", this);
        return;
    }
    const int renewal = ItemInt(kRenewalEdit);
    if (!RenewalInRange(renewal)) {
        ShowMessage(kRenewalMessage, "修正", this);
        return;
    }
    MInitInfo& info = InitInfo();
    info.defaultInterval = interval;
    MCanvas& canvas = canvas_;
    // A setting the canvas does not hold (bytes from elsewhere) is kept unless it is changed.
    if (renewal != canvas.renewal.HalfLife()) {
        canvas.renewal.SetHalfLife(renewal);
    }
    // Only what the user changed reaches the canvas: an untouched background is neither filled
    // again nor sent to the wallpaper, and an untouched interval keeps its countdown.
    if (SwatchChangesBackground(memory_, canvas)) {
        StoreSwatchColour(info, memory_.chosen);
        canvas.RebuildBackground(
            host_.CommandWindow(), canvas.treeLayer.width, canvas.treeLayer.height, memory_.chosen,
            static_cast<std::uint8_t>(memory_.pictureFlag), memory_.source, interval);
    } else if (interval != canvas.updateInterval) {
        canvas.SetUpdateInterval(interval);
    }
    accept();
}

void RunCanvasSettingsDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory)
{
    CanvasSettingsDialog dialog(host, canvas, memory);
    host.RunDialog(dialog);
}
