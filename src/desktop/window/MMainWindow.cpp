/*
 * Runs the skinned main window. It ticks the canvas clock from a one-second timer and routes close
 * requests through a close procedure. It drags the frameless window and opens dropped tree files.
 * It also composes the flower and leaf previews and the name lines from the current tree, makes
 * the map view on demand and feeds tray menu choices and clicks to HandleCommand.
 */
#include "desktop/window/MMainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimerEvent>
#include <QUrl>
#include <QWindow>
#include <filesystem>

#include "canvas/TreeFileCheck.h"
#include "desktop/dialogs/MTemplateDialog.h"
#include "desktop/dialogs/MapViewDialog.h"
#include "desktop/skin/WindowTransparency.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/widgets/PartComposition.h"
#include "desktop/window/MyMenu.h"
#include "engine/TreeFile.h"
#include "imaging/Diagnostics.h"
#include "imaging/Random.h"
#include "language/ShownText.h"
#include "parts/MPartImage.h"
#include "platform/Platform.h"
#include "platform/TextEncoding.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

MMainWindow::MMainWindow()
    : MSkinnedWindow(MyMenu()), dialogRunner_([](MTemplateDialog& dialog) { dialog.exec(); })
{
    // What the window does as it is created: it takes dropped files, and the generator starts
    // from the time.
    setAcceptDrops(true);
    SeedRandom(static_cast<std::uint32_t>(Platform().clock->NowSeconds()));
}

MMainWindow::~MMainWindow()
{
    StopGrowthTimer();
}

void MMainWindow::StartGrowthTimer()
{
    // A restart kills the running timer first, so only one timer ticks. startTimer gives 0 on
    // failure; that is reported through ShowValue, and the id stays 0 for StopGrowthTimer.
    if (growthTimerId_ != 0) {
        killTimer(growthTimerId_);
    }
    growthTimerId_ = startTimer(1000);
    if (growthTimerId_ == 0) {
        ShowValue(324);
    }
}

void MMainWindow::StopGrowthTimer()
{
    if (growthTimerId_ != 0) {
        killTimer(growthTimerId_);
        growthTimerId_ = 0;
    }
}

void MMainWindow::timerEvent(QTimerEvent*)
{
    // The timer id is not checked: every timer event of this window ticks the canvas clock.
    Canvas().TickElapsedClock(this);
}

void MMainWindow::closeEvent(QCloseEvent* event)
{
    // Once closed_ is set the close goes through. Otherwise the event is ignored and
    // RunCloseProcedure decides; closing_ keeps a close request arriving during the procedure from
    // starting it again.
    if (closed_) {
        event->accept();
        return;
    }
    // The procedure ends with the window closed, or the window stays open.
    event->ignore();
    if (!closing_) {
        closing_ = true;
        RunCloseProcedure();
        closing_ = false;
    }
}

void MMainWindow::mousePressEvent(QMouseEvent* event)
{
    // A press on the face drags the whole frameless window; the window system moves it where it
    // can, otherwise the window follows the pointer itself.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QWindow* handle = windowHandle();
    // When startSystemMove fails, mouseMoveEvent moves the window itself by the press offset. For
    // example, a press at (500, 300) on a frame at (400, 250) gives offset (100, 50), so the
    // pointer at (520, 310) puts the frame at (420, 260).
    manualDrag_ = handle == nullptr || !handle->startSystemMove();
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (manualDrag_ && (event->buttons() & Qt::LeftButton) != 0) {
        move(event->globalPosition().toPoint() - dragOffset_);
    }
}

void MMainWindow::mouseReleaseEvent(QMouseEvent*)
{
    manualDrag_ = false;
}

void MMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MMainWindow::dropEvent(QDropEvent* event)
{
    // Only local files are collected. When AcceptDroppedFile returns 1, the path it chose is
    // opened as a tree file.
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    event->acceptProposedAction();
    std::string path;
    if (AcceptDroppedFile(this, paths, path) == 1) {
        OpenTreeFile(path);
    }
}

void MMainWindow::OpenTreeFile(const std::string& path)
{
    // The previews and name lines are redrawn only when LoadKi returns 0.
    if (LoadKi(CurrentTree(), this, path) == 0) {
        ShowCurrentTree();
    }
}

namespace {

const MPartImage* FirstPart(const std::vector<MPartImage>& slot)
{
    return slot.empty() ? nullptr : &slot.front();
}

}  // namespace

int MMainWindow::ShowCurrentTree()
{
    const MInitInfo& info = InitInfo();
    // The settings' red, green and blue are packed as 0x00BBGGRR, red in the low byte: red 255,
    // green 128, blue 0 gives 0x000080FF.
    const std::uint32_t colour = static_cast<std::uint32_t>(info.backRed & 0xFF) |
                                 static_cast<std::uint32_t>(info.backGreen & 0xFF) << 8 |
                                 static_cast<std::uint32_t>(info.backBlue & 0xFF) << 16;
    MTree& tree = CurrentTree();
    // A tree whose name is empty, or starts with a terminator, is not shown and gives -1.
    if (tree.name.empty() || tree.name.front() == '\0') {
        return -1;
    }
    // A tree without a flower or leaf slot shows the frame (or the colour) alone.
    const MPartImage empty;
    const MPartImage& hana = FirstPart(tree.hanaPart) ? *FirstPart(tree.hanaPart) : empty;
    const MPartImage& happa = FirstPart(tree.happaPart) ? *FirstPart(tree.happaPart) : empty;
    const StampChoice hanaStamp = tree.hasHanaItem == 1 ? StampChoice::Stamp : StampChoice::Skip;
    const StampChoice happaStamp = tree.hasHappaItem == 1 ? StampChoice::Stamp : StampChoice::Skip;
    // With previewTransparent set, each part is centred in its display's frame picture; otherwise
    // it is composed at its own size over the background colour, and the display centres it on
    // that colour.
    if (info.previewTransparent != 0) {
        ComposeOnFrame(hana, HanaDisplay().Frame(), hanaWork_, hanaStamp);
        HanaDisplay().ShowImage(hanaWork_);
        ComposeOnFrame(happa, HappaDisplay().Frame(), happaWork_, happaStamp);
        HappaDisplay().ShowImage(happaWork_);
    } else {
        ComposeOnColour(hana, hanaWork_, colour, hanaStamp);
        HanaDisplay().DrawCentredOnColour(hanaWork_, colour);
        ComposeOnColour(happa, happaWork_, colour, happaStamp);
        HappaDisplay().DrawCentredOnColour(happaWork_, colour);
    }
    // The name is kept as the file's CP932 bytes up to its terminator.
    const std::string name(tree.name.c_str());
    KiNameDisplay().SetText(Cp932ToUtf8(name));
    KiNameDisplay().update();
    ShowTreeFileLine();
    return 0;
}

void MMainWindow::ShowTreeFileLine()
{
    // While UnsetWallpaperPicture names a picture, the line shows that picture's file name, folder
    // dropped, after a prefix, instead of the tree file's name.
    const std::string& unset = UnsetWallpaperPicture();
    KiFileNameDisplay().SetText(
        unset.empty()
            ? CurrentTreeFileName()
            : ShownText("壁紙未設定: " + std::filesystem::path(unset).filename().string()));
    KiFileNameDisplay().update();
}

void MMainWindow::ApplyTransparency()
{
    ApplyWindowTransparency(*this);
    update();
}

MapViewDialog& MMainWindow::MapView()
{
    if (mapView_ == nullptr) {
        // Made on first use and kept for later calls; MapViewShown is false until then.
        mapView_ = std::make_unique<MapViewDialog>(this, this, Canvas(), mapPosition_);
    }
    return *mapView_;
}

bool MMainWindow::MapViewShown() const
{
    return mapView_ != nullptr && mapView_->isVisible();
}

void MMainWindow::AddTrayIcon()
{
    // Without a system tray, neither the icon nor its menu is made.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    trayMenu_ = std::make_unique<QMenu>();
    FillMenu(*trayMenu_, MyMenu()[kTrayPopup]);
    // Each chosen action's command number, or 0 for none, goes to HandleCommand.
    connect(trayMenu_.get(), &QMenu::triggered, this,
            [this](QAction* action) { HandleCommand(MenuCommand(action)); });
    tray_ = std::make_unique<QSystemTrayIcon>(windowIcon());
    tray_->setToolTip(windowTitle());
    tray_->setContextMenu(trayMenu_.get());
    connect(tray_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click shows the window; other activations, such as a double click,
                // do nothing.
                if (reason == QSystemTrayIcon::Trigger) {
                    HandleCommand(kCmdShowWindow);
                }
            });
    tray_->show();
}
