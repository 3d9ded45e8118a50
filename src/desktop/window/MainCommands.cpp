// The main window's commands and its close and session-end procedures.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <filesystem>
#include <optional>

#include "canvas/CanvasDialogs.h"
#include "canvas/PlantCopy.h"
#include "canvas/SampleGarden.h"
#include "desktop/dialogs/AppOptionsDialog.h"
#include "desktop/dialogs/AppSettingsDialog.h"
#include "desktop/dialogs/CanvasSettingsDialog.h"
#include "desktop/dialogs/MapViewDialog.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/dialogs/TransparencyDialog.h"
#include "desktop/dialogs/TreeFeaturesDialog.h"
#include "desktop/dialogs/VersionDialog.h"
#include "desktop/skin/SkinFolder.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/WindowPosition.h"
#include "engine/TreeFile.h"
#include "garden/AutomaticFiles.h"
#include "garden/KeptGardens.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

namespace {

void ChangeFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
}

}  // namespace

void MMainWindow::HandleCommand(int command)
{
    switch (command) {
        case kCmdWallpaper:
            // Without a canvas there is no picture: the file would hold an empty one.
            if (!garden_.Exists()) {
                NoCanvasMessage();
            } else {
                ComposeWallpaper();
            }
            break;
        case kCmdNewCanvas:
            // The dialog makes the new canvas in the garden's place: the garden is kept once OK
            // was pressed (a cancelled dialog keeps no copy).
            if (garden_.Exists() && !CanvasSaveQuestion()) {
                break;
            }
            RunNewCanvasDialog(*this, Canvas(), newCanvasMemory_,
                               [this] { return garden_.KeepBeforeReplace(this); });
            break;
        case kCmdCanvasSettings:
            if (!garden_.Exists()) {
                NoCanvasMessage();
            } else {
                RunCanvasSettingsDialog(*this, Canvas(), canvasSettingsMemory_);
            }
            break;
        case kCmdNewTree:
            NewTree();
            break;
        case kCmdSaveTree:
            SaveTree();
            break;
        case kCmdPlantTree:
            PlantTreeFromFile();
            break;
        case kCmdSaveCanvas:
            SaveCanvas();
            break;
        case kCmdClose:
            close();
            break;
        case kCmdMinimize:
            Minimize();
            break;
        case kCmdSaveCanvasAs:
            SaveCanvasAs();
            break;
        case kCmdOpenCanvas:
            OpenCanvas();
            break;
        case kCmdMapPlant:
            PlantAtMapPosition();
            break;
        case kCmdMapView:
            if (!garden_.Exists()) {
                NoCanvasMessage();
            } else {
                ShowMapView(MapView(), garden_.Compose());
            }
            break;
        case kCmdAppSettings:
            RunAppSettingsDialog(*this, appSettingsMemory_, [this] { ShowCurrentTree(); });
            break;
        case kCmdAppOptions:
            RunAppOptionsDialog(*this);
            break;
        case kCmdTreeFeatures:
            RunTreeFeaturesDialog(*this, CurrentTree(), [this] { ShowCurrentTree(); });
            break;
        case kCmdChangeSkin:
            if (ChangeSkinFolder(*this) == 0) {
                ShowCurrentTree();
            }
            break;
        case kCmdShowWindow:
            BringToFront();
            break;
        case kCmdVersion:
            RunVersionDialog(*this);
            break;
        case kCmdTransparency:
            RunTransparencyDialog(*this, [this] { ApplyTransparency(); });
            break;
        case kCmdIntervalUpdate:
            GrowthUpdate(200);
            break;
        case kCmdDailyUpdate:
            GrowthUpdate(300);
            break;
        case kCmdStopGrowthTimer:
            StopGrowthTimer();
            break;
        case kCmdStartGrowthTimer:
            StartGrowthTimer();
            break;
        default:
            break;  // 40004, 40017 (the map view closed), 40018, 40021 and unknown numbers
    }
}

void MMainWindow::NoCanvasMessage()
{
    ShowMessage("まだキャンバスが作成されていません。", "キャンバスを作成してちょ。", this);
}

// Yes saves the canvas under a name; No saves none (the garden is kept all the same when it is
// replaced); Cancel keeps everything as it is. Whether the caller may go on.
bool MMainWindow::CanvasSaveQuestion()
{
    const MessageAnswer answer = ShowMessage("現在のキャンバスを保存しますか？", "保存？", this,
                                             MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) {
        return false;
    }
    return answer != MessageAnswer::Yes ||
           garden_.SaveUnderName(this, InitInfo().canvasSaveFolder) >= 0;
}

void MMainWindow::ComposeWallpaper()
{
    // The garden reaches the disk before the wallpaper: a session that ends without a word (a
    // logout, a power cut, a kill) loses nothing.
    const MImage& picture = garden_.ComposeAndSave(this);
    if (MapViewShown()) {
        mapView_->ShowCanvas(picture);
    }
    ChangeFolder(ProgramFolder());
    ExportWallpaper(this, picture, "default.bmp", garden_.Canvas().renewal.Zoom());
    // Where no program can set the wallpaper, the message came once; the line keeps saying it.
    ShowTreeFileLine();
}

void MMainWindow::NewTree()
{
    // The new canvas replaces the open one, as a new canvas or an opened one does: the same
    // question first.
    if (garden_.Exists() && !CanvasSaveQuestion()) {
        return;
    }
    StartGarden(600, 500, 0);
}

void MMainWindow::StartGarden(int width, int height, int interval)
{
    const MInitInfo& info = InitInfo();
    const std::uint32_t colour = static_cast<std::uint32_t>(info.backRed & 0xFF) +
                                 256u * static_cast<std::uint32_t>(info.backGreen & 0xFF) +
                                 65536u * static_cast<std::uint32_t>(info.backBlue & 0xFF);
    if (garden_.StartNew(this, width, height, colour, interval, TickOptions())) {
        // A canvas that is not ticked never grows again.
        StartGrowthTimer();
    }
}

void MMainWindow::StartSampleGarden(const SampleGardenPlan& plan)
{
    if (garden_.StartSampleGarden(this, plan)) {
        // A canvas that is not ticked never grows again; the wallpaper command writes the grown
        // garden before it shows it.
        StartGrowthTimer();
        HandleCommand(kCmdWallpaper);
    }
}

void MMainWindow::SaveTree()
{
    MTree& tree = CurrentTree();
    if (tree.itemCount() == 0) {
        return;
    }
    tree.status = 1;
    tree.programPos = 0;
    SaveTreeDialog(tree, this, InitInfo().treeSaveFolder);
}

void MMainWindow::PlantTreeFromFile()
{
    // Until a tree folder is remembered (it is the program folder by default), the dialog starts
    // among the sample trees; only a confirmed choice is remembered.
    MInitInfo& info = InitInfo();
    std::string folder = info.treeOpenFolder;
    std::error_code error;
    const std::string samples = ProgramFolder() + "trees";
    if (std::filesystem::is_directory(samples, error) &&
        std::filesystem::equivalent(folder, ProgramFolder(), error)) {
        folder = samples;
    }
    if (OpenTreeDialog(CurrentTree(), this, folder) == 0) {
        info.treeOpenFolder = folder;
        ShowCurrentTree();
    }
}

void MMainWindow::SaveCanvas()
{
    if (!garden_.Exists()) {
        NoCanvasMessage();
    } else {
        garden_.SaveUnderName(this, InitInfo().canvasSaveFolder);
    }
}

void MMainWindow::SaveCanvasAs()
{
    if (!garden_.Exists()) {
        NoCanvasMessage();
    } else {
        garden_.SaveAs(this, InitInfo().canvasSaveFolder);
    }
}

void MMainWindow::OpenCanvas()
{
    if (garden_.Exists() && !CanvasSaveQuestion()) {
        return;
    }
    // The gardens the program kept when others replaced them are one click away.
    const std::optional<std::string> path =
        OpenCanvasDialog(this, InitInfo().canvasOpenFolder, {KeptGardensFolder(ProgramFolder())});
    if (path) {
        StopGrowthTimer();
        OpenCanvasFile(*path);
    } else {
        ResumeGrowth();
    }
}

int MMainWindow::OpenCanvasFile(const std::string& path)
{
    const int result = garden_.Open(this, path);
    AfterCanvasOpened();
    return result;
}

bool MMainWindow::ResumeGarden()
{
    const bool found = garden_.Resume(this);
    AfterCanvasOpened();
    return found;
}

void MMainWindow::AfterCanvasOpened()
{
    if (garden_.Exists()) {
        Canvas().SetTreeCount(Canvas().treeCount);
        ShowCurrentTree();
    }
    ResumeGrowth();
}

int MMainWindow::OpenCanvasFileAsked(const std::string& path)
{
    if (garden_.Exists() && !CanvasSaveQuestion()) {
        return -1;
    }
    StopGrowthTimer();
    return OpenCanvasFile(path);
}

void MMainWindow::ResumeGrowth()
{
    if (garden_.Exists()) {
        StartGrowthTimer();
        if (Canvas().updateInterval == 0) {
            Canvas().CheckUpdateSchedule(this);
        }
    }
}

void MMainWindow::PlantAtMapPosition()
{
    MCanvas& canvas = Canvas();
    const int w = canvas.treeLayer.width;
    const int h = canvas.treeLayer.height;
    if (w <= 0 || h <= 0) {
        return;  // no canvas: nothing to plant on
    }
    // The position is kept as it was brought into the canvas.
    mapPosition_ = QPoint(((mapPosition_.x() % w) + w) % w, ((mapPosition_.y() % h) + h) % h);
    PlantCopyOfCurrentTree(this, canvas, mapPosition_.x(), mapPosition_.y());
}

void MMainWindow::Minimize()
{
    // With a notification-area icon the window hides to it; otherwise (none at start, or the
    // area has gone since) it is iconified, so that it can always be brought back.
    if (tray_ != nullptr && tray_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
    } else {
        showMinimized();
    }
}

void MMainWindow::BringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

GrowthTickOptions MMainWindow::TickOptions()
{
    MInitInfo& info = InitInfo();
    GrowthTickOptions options;
    options.mutantPrompt = info.noMutantPrompt == 0;
    options.treeSaveFolder = &info.treeSaveFolder;
    options.changedRows = garden_.GrowthMarks();
    return options;
}

void MMainWindow::GrowthUpdate(int steps)
{
    // The tick ends by asking for the wallpaper, which saves the grown garden first.
    garden_.GrowOneUpdate(this, steps, TickOptions());
}

bool MMainWindow::SaveCanvasOnExit(ExitQuestions questions)
{
    MInitInfo& info = InitInfo();
    return garden_.SaveOnExit(this, info.exitSaveMode, info.canvasSaveFolder, questions);
}

void MMainWindow::StoreWindowPlaceAndSave()
{
    MInitInfo& info = InitInfo();
    StoreWindowPosition(*this, info);
    info.Save(this, kSettingsFileName, ProgramFolder());
}

bool MMainWindow::RunCloseProcedure()
{
    if (!SaveCanvasOnExit()) {
        return false;
    }
    if (garden_.Exists() && InitInfo().exitSaveMode == 2 && !CanvasSaveQuestion()) {
        return false;
    }
    StoreWindowPlaceAndSave();
    FinishClose();
    return true;
}

void MMainWindow::FinishClose()
{
    // The window goes away: no more growth, and the program's loop ends.
    closed_ = true;
    StopGrowthTimer();
    if (tray_ != nullptr) {
        tray_->hide();
    }
    hide();
    QCoreApplication::exit(0);
}

bool MMainWindow::RunSessionEndProcedure()
{
    if (!SaveCanvasOnExit()) {
        return false;
    }
    StoreWindowPlaceAndSave();
    return true;
}

void MMainWindow::EndOnSignal()
{
    if (closed_) {
        return;
    }
    SaveCanvasOnExit(ExitQuestions::NoneAsked);
    StoreWindowPlaceAndSave();
    FinishClose();
}
