// Dialogs 101 (new canvas) and 102 (canvas settings).
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "app/settings/ProcessValues.h"
#include "app/shell/Wallpaper.h"
#include "app/window/Dialogs.h"
#include "app/window/MMainWindow.h"
#include "imaging/PictureFile.h"
#include "platform/Platform.h"

namespace {

// Where each dialog paints its swatch, in client pixels.
const QPoint kNewCanvasSwatch{65, 120};
const QPoint kCanvasSettingsSwatch{65, 11};

constexpr const char* kIntervalMessage = "更新時間間隔は 0～1440 までの値にして下さい。";

// Both ends, 0 and 1440, are accepted.
bool IntervalInRange(int interval)
{
    return interval >= 0 && interval <= 1440;
}

// Red is the low byte, then green, then blue, and the top byte is ignored: 0x00FF8040 gives red
// 0x40, green 0x80, blue 0xFF.
void StoreColour(MInitInfo& info, std::uint32_t colour)
{
    info.backRed = static_cast<std::int32_t>(colour & 0xFF);
    info.backGreen = static_cast<std::int32_t>((colour >> 8) & 0xFF);
    info.backBlue = static_cast<std::int32_t>((colour >> 16) & 0xFF);
}

// The buttons both canvas dialogs share: the colour dialog and the background picture.
void SwatchControl(MTemplateDialog& dialog, SwatchMemory& memory, int number)
{
    // 1003 opens the colour dialog and 1005 a picture file; any other number does nothing. The
    // dialog repaints only when the choice took effect, which for a picture means ChoosePicture
    // returned 0 and PictureIntoSwatch succeeded.
    if (number == 1003) {
        if (ChooseSwatchColour(memory, &dialog)) {
            dialog.update();
        }
    } else if (number == 1005) {
        if (ChoosePicture(&dialog, memory.source, "背景画像を開く",
                          InitInfo().backgroundPictureFolder) == 0 &&
            PictureIntoSwatch(memory)) {
            dialog.update();
        }
    }
}

}  // namespace

NewCanvasDialog::NewCanvasDialog(MMainWindow& window)
    : MTemplateDialog(&window, NewCanvasTemplate()),
      window_(window),
      memory_(window.NewCanvasMemory())
{
    const MInitInfo& info = InitInfo();
    // The swatch memory lives in the window and keeps its contents between openings, but
    // pictureFlag is cleared each time this dialog opens.
    memory_.pictureFlag = 0;
    SetItemInt(1000, info.canvasWidth);
    SetItemInt(1001, info.canvasHeight);
    SetItemInt(1004, info.defaultInterval);
    InitSwatch(memory_, info);
    ShowSwatch(&memory_, kNewCanvasSwatch);
}

void NewCanvasDialog::OnControl(int number)
{
    // The desktop-size box 1002 disables the width and height edits; 1006 takes the wallpaper as
    // the picture.
    if (number == 1002) {
        const bool desktopSize = IsChecked(1002);
        Edit(1000)->setEnabled(!desktopSize);
        Edit(1001)->setEnabled(!desktopSize);
    } else if (number == 1006) {
        if (ReadWallpaperPicture(this, memory_.source) == 0 && PictureIntoSwatch(memory_)) {
            update();
        }
    } else {
        SwatchControl(*this, memory_, number);
    }
}

void NewCanvasDialog::OnOk()
{
    int width = ItemInt(1000);
    int height = ItemInt(1001);
    // When 1002 is checked, the primary screen's size replaces the typed values.
    if (IsChecked(1002)) {
        const QSize desktop = QGuiApplication::primaryScreen()->size();
        width = desktop.width();
        height = desktop.height();
    }
    // Size is checked before the interval. On either failure the dialog stays open and nothing has
    // been changed.
    if (width <= 0 || height <= 0) {
        ShowMessage("サイズは幅、高さともに、1ピクセル以上を指定してください。", "サイズについて",
                    this);
        return;
    }
    const int interval = ItemInt(1004);
    if (!IntervalInRange(interval)) {
        ShowMessage(kIntervalMessage, "修正", this);
        return;
    }
    MCanvas& canvas = window_.Canvas();
    // The growth timer is off from before the elapsed time is cleared until the new canvas and its
    // zero tree count are in place.
    window_.StopGrowthTimer();
    canvas.elapsedSeconds = 0;
    canvas.elapsedMinutes = 0;
    canvas.elapsedHours = 0;
    // Interval, colour and size are written to the settings record before the canvas is made, as
    // defaults for the next new canvas.
    MInitInfo& info = InitInfo();
    info.defaultInterval = interval;
    StoreColour(info, memory_.chosen);
    info.canvasWidth = width;
    info.canvasHeight = height;
    canvas.CreateCanvas(&window_, width, height, memory_.chosen,
                        static_cast<std::uint8_t>(memory_.pictureFlag), memory_.source, interval);
    canvas.SetTreeCount(0);
    window_.StartGrowthTimer();
    accept();
}

CanvasSettingsDialog::CanvasSettingsDialog(MMainWindow& window)
    : MTemplateDialog(&window, CanvasSettingsTemplate()),
      window_(window),
      memory_(window.CanvasSettingsMemory())
{
    memory_.pictureFlag = 0;
    // The interval shown is the current canvas's, not the settings record's default.
    SetItemInt(1006, window.Canvas().updateInterval);
    InitSwatch(memory_, InitInfo());
    ShowSwatch(&memory_, kCanvasSettingsSwatch);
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
    MInitInfo& info = InitInfo();
    info.defaultInterval = interval;
    StoreColour(info, memory_.chosen);
    MCanvas& canvas = window_.Canvas();
    // The current size is kept by passing treeLayer's dimensions. Unlike a new canvas, the elapsed
    // time and the growth timer are left alone.
    canvas.RebuildBackground(&window_, canvas.treeLayer.width, canvas.treeLayer.height,
                             memory_.chosen, static_cast<std::uint8_t>(memory_.pictureFlag),
                             memory_.source, interval);
    accept();
}

// The dialog lives on the stack for the length of RunDialog.
void RunNewCanvasDialog(MMainWindow& window)
{
    NewCanvasDialog dialog(window);
    window.RunDialog(dialog);
}

void RunCanvasSettingsDialog(MMainWindow& window)
{
    CanvasSettingsDialog dialog(window);
    window.RunDialog(dialog);
}
