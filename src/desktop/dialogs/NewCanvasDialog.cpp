/*
 * Collects the size, background, interval and renewal of a new canvas, with starting values taken
 * from the settings record. OK checks every entry and asks keepCanvas before anything changes.
 * Only then, with the growth timer stopped, does it reset the canvas clock, store the choices in
 * the settings record and rebuild the canvas. The desktop-size check box swaps the typed size for
 * the screen's size and back again. The swatch memory lasts across openings: the constructor
 * clears its picture flag and the destructor releases its source picture.
 */
#include "desktop/dialogs/NewCanvasDialog.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas/MCanvas.h"
#include "canvas/SampleGarden.h"
#include "desktop/dialogs/CanvasDialogControls.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

NewCanvasDialog::NewCanvasDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory,
                                 std::function<bool()> keepCanvas)
    : MTemplateDialog(host.DialogParent(), DialogTemplateNumbered(101)),
      host_(host),
      canvas_(canvas),
      memory_(memory),
      keepCanvas_(std::move(keepCanvas))
{
    const MInitInfo& info = InitInfo();
    memory_.pictureFlag = 0;
    SetItemInt(1000, info.canvasWidth);
    SetItemInt(1001, info.canvasHeight);
    SetItemInt(1004, info.defaultInterval);
    // A new canvas is proposed the renewal a garden keeps for months.
    SetItemInt(kRenewalEdit, kGardenRenewalDays);
    InitSwatch(memory_, info);
    ShowSwatch(&memory_);
}

NewCanvasDialog::~NewCanvasDialog()
{
    ReleaseSourcePicture(memory_);
}

void NewCanvasDialog::OnControl(int number)
{
    if (number == 1002) {
        // The greyed fields show the size the canvas will have; unchecked, the typed size again.
        const bool desktopSize = IsChecked(1002);
        QLineEdit* width = Edit(1000);
        QLineEdit* height = Edit(1001);
        if (desktopSize) {
            // The typed text is saved as it stands, even if invalid, so unchecking the box
            // restores exactly what was there.
            typedSize_ = {width->text(), height->text()};
            const QSize desktop = DesktopCanvasShape(host_.DialogParent()).size;
            SetItemInt(1000, desktop.width());
            SetItemInt(1001, desktop.height());
        } else {
            width->setText(typedSize_.first);
            height->setText(typedSize_.second);
        }
        width->setEnabled(!desktopSize);
        height->setEnabled(!desktopSize);
    } else if (number == 1006) {
        // The dialog repaints only when reading returned 0 and the picture made it into the
        // swatch.
        if (ReadWallpaperPicture(this, memory_.source) == 0 && PictureIntoSwatch(memory_)) {
            update();
        }
    } else {
        // Every other control number is treated as a swatch control.
        SwatchControl(*this, memory_, number);
    }
}

void NewCanvasDialog::OnOk()
{
    int width = ItemInt(1000);
    int height = ItemInt(1001);
    // A size typed in is shown pixel for pixel.
    int zoom = 1;
    if (IsChecked(1002)) {
        // The desktop size is read again here rather than taken from the greyed fields, so a
        // change of screen since the box was checked is followed, and the zoom comes along with
        // it.
        const DesktopCanvas desktop = DesktopCanvasShape(host_.DialogParent());
        width = desktop.size.width();
        height = desktop.size.height();
        zoom = desktop.zoom;
    }
    // Unreadable text reads as 0 through ItemInt, so it is caught here as well.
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
    const int renewal = ItemInt(kRenewalEdit);
    if (!RenewalInRange(renewal)) {
        ShowMessage(kRenewalMessage, "修正", this);
        return;
    }
    // Asked only after all entries are valid; a refusal leaves the canvas and the settings
    // untouched and the dialog open.
    if (!keepCanvas_()) {
        return;
    }
    MCanvas& canvas = canvas_;
    // The timer stays stopped from the clock reset until the new canvas and its renewal settings
    // are complete.
    host_.StopGrowthTimer();
    canvas.elapsedSeconds = 0;
    canvas.elapsedMinutes = 0;
    canvas.elapsedHours = 0;
    MInitInfo& info = InitInfo();
    info.defaultInterval = interval;
    StoreSwatchColour(info, memory_.chosen);
    info.canvasWidth = width;
    info.canvasHeight = height;
    canvas.CreateCanvas(host_.CommandWindow(), width, height, memory_.chosen,
                        static_cast<std::uint8_t>(memory_.pictureFlag), memory_.source, interval);
    canvas.renewal.SetHalfLife(renewal);
    canvas.renewal.SetZoom(zoom);
    canvas.SetTreeCount(0);
    host_.StartGrowthTimer();
    accept();
}

DesktopCanvas DesktopCanvasShape(const QWidget* window)
{
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const qreal ratio = screen->devicePixelRatio();
    // For example, a 1280x720 screen at ratio 1.5 gives zoom 2 and 1920x1080 device pixels, so the
    // canvas is 960x540. At ratio 1.25 the zoom is 1 and the canvas is 1920x1080.
    const int zoom = std::max(1, static_cast<int>(std::lround(ratio)));
    const QSizeF device = QSizeF(screen->size()) * ratio;
    // The small epsilon keeps floating-point error from rounding an exact quotient up by one
    // pixel.
    return {QSize(static_cast<int>(std::ceil(device.width() / zoom - 1e-6)),
                  static_cast<int>(std::ceil(device.height() / zoom - 1e-6))),
            zoom};
}

void RunNewCanvasDialog(DialogHost& host, MCanvas& canvas, SwatchMemory& memory,
                        std::function<bool()> keepCanvas)
{
    NewCanvasDialog dialog(host, canvas, memory, std::move(keepCanvas));
    host.RunDialog(dialog);
}
