// The main window's commands and its close and session-end procedures.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <filesystem>

#include "canvas/CanvasDialogs.h"
#include "canvas/CanvasFile.h"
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
#include "desktop/window/PartPreviews.h"
#include "desktop/window/WindowPosition.h"
#include "engine/TreeFile.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

namespace {

constexpr const char* kSettingsFile = "sylvoseer.ini";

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
            if (canvas_.canvasExists == 0) {
                NoCanvasMessage();
            } else {
                ComposeWallpaper();
            }
            break;
        case kCmdNewCanvas:
            if (canvas_.canvasExists == 1 && !CanvasSaveQuestion()) {
                break;
            }
            RunNewCanvasDialog(*this);
            break;
        case kCmdCanvasSettings:
            if (canvas_.canvasExists == 0) {
                NoCanvasMessage();
            } else {
                RunCanvasSettingsDialog(*this);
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
            if (canvas_.canvasExists == 0) {
                NoCanvasMessage();
            } else {
                ShowMapView(*this);
            }
            break;
        case kCmdAppSettings:
            RunAppSettingsDialog(*this);
            break;
        case kCmdAppOptions:
            RunAppOptionsDialog(*this);
            break;
        case kCmdTreeFeatures:
            RunTreeFeaturesDialog(*this);
            break;
        case kCmdChangeSkin:
            if (ChangeSkinFolder(*this) == 0) {
                RefreshPartPreviews(*this);
            }
            break;
        case kCmdShowWindow:
            BringToFront();
            break;
        case kCmdVersion:
            RunVersionDialog(*this);
            break;
        case kCmdTransparency:
            RunTransparencyDialog(*this);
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

bool MMainWindow::CanvasSaveQuestion()
{
    const MessageAnswer answer = ShowMessage("現在のキャンバスを保存しますか？", "保存？", this,
                                             MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) {
        return false;
    }
    if (answer != MessageAnswer::Yes) {
        return true;
    }
    if (canvas_.savedUnderName == 1) {
        SaveKi3(this, canvas_, canvas_.currentCanvasPath);
        return true;
    }
    return SaveCanvasAsDialog(this, canvas_, InitInfo().canvasSaveFolder) >= 0;
}

const MImage& MMainWindow::ComposedCanvas()
{
    // Only the growth that runs in a scheduled update is known to mark every row it draws on;
    // everywhere else the picture is composed whole, so that nothing stale is ever shown.
    if (!inGrowthUpdate_) {
        picture_.Invalidate();
    }
    // Composing forgets the rows drawn on; the next save of "default.qob" still needs them.
    defaultSaver_.TakeMarks(*picture_.Changes());
    return picture_.Update(canvas_);
}

void MMainWindow::ComposeWallpaper()
{
    const MImage& picture = ComposedCanvas();
    if (MapViewShown()) {
        mapView_->ShowCanvas(picture);
    }
    // The garden reaches the disk as it grows, before the wallpaper: a session that ends without
    // a word (a logout, a power cut) loses nothing, and a desktop that refuses the wallpaper holds
    // its message, not the save. A disk that stays full is reported once, not every update.
    if (inGrowthUpdate_) {
        SaveDefaultCanvas(DefaultCanvasSaver::Report::FirstOfRun);
    }
    ChangeFolder(ProgramFolder());
    ExportWallpaper(this, picture, "default.bmp", canvas_.renewal.Zoom());
}

void MMainWindow::NewTree()
{
    // The new canvas replaces the open one, as a new canvas or an opened one does: the same
    // question first.
    if (canvas_.canvasExists == 1 && !CanvasSaveQuestion()) {
        return;
    }
    StartGarden(600, 500, 0);
}

void MMainWindow::StartGarden(int width, int height, int interval)
{
    MInitInfo& info = InitInfo();
    canvas_.ClearTreeSlots();
    const std::uint32_t colour = static_cast<std::uint32_t>(info.backRed & 0xFF) +
                                 256u * static_cast<std::uint32_t>(info.backGreen & 0xFF) +
                                 65536u * static_cast<std::uint32_t>(info.backBlue & 0xFF);
    canvas_.CreateCanvas(this, width, height, colour, 0, MImage(), interval);
    GrowDefaultTree(this, canvas_, ProgramFolder(), TickOptions());
    // A canvas that is not ticked never grows again.
    StartGrowthTimer();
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
        RefreshPartPreviews(*this);
    }
}

void MMainWindow::SaveCanvas()
{
    if (canvas_.canvasExists == 0) {
        NoCanvasMessage();
    } else if (canvas_.savedUnderName == 1) {
        SaveKi3(this, canvas_, canvas_.currentCanvasPath);
    } else {
        SaveCanvasAsDialog(this, canvas_, InitInfo().canvasSaveFolder);
    }
}

void MMainWindow::SaveCanvasAs()
{
    if (canvas_.canvasExists == 0) {
        NoCanvasMessage();
    } else {
        SaveCanvasAsDialog(this, canvas_, InitInfo().canvasSaveFolder);
    }
}

void MMainWindow::OpenCanvas()
{
    if (canvas_.canvasExists == 1 && !CanvasSaveQuestion()) {
        return;
    }
    StopGrowthTimer();
    if (OpenCanvasDialog(this, canvas_, InitInfo().canvasOpenFolder) == 0) {
        canvas_.SetTreeCount(canvas_.treeCount);
    }
    ResumeGrowth();
}

int MMainWindow::OpenCanvasFile(const std::string& path)
{
    const int result = defaultSaver_.Open(this, canvas_, path);
    if (result == 0) {
        canvas_.SetTreeCount(canvas_.treeCount);
        RefreshPartPreviews(*this);
    }
    ResumeGrowth();
    return result;
}

int MMainWindow::OpenCanvasFileAsked(const std::string& path)
{
    if (canvas_.canvasExists == 1 && !CanvasSaveQuestion()) {
        return -1;
    }
    StopGrowthTimer();
    return OpenCanvasFile(path);
}

void MMainWindow::ResumeGrowth()
{
    if (canvas_.canvasExists == 1) {
        StartGrowthTimer();
        if (canvas_.updateInterval == 0) {
            canvas_.CheckUpdateSchedule(this);
        }
    }
}

void MMainWindow::PlantAtMapPosition()
{
    const int w = canvas_.treeLayer.width;
    const int h = canvas_.treeLayer.height;
    if (w <= 0 || h <= 0) {
        return;  // no canvas: nothing to plant on
    }
    // The position is kept as it was brought into the canvas.
    mapPosition_ = QPoint(((mapPosition_.x() % w) + w) % w, ((mapPosition_.y() % h) + h) % h);
    PlantCopyOfCurrentTree(this, canvas_, mapPosition_.x(), mapPosition_.y());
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
    options.changedRows = picture_.Changes();
    return options;
}

void MMainWindow::GrowthUpdate(int steps)
{
    // The tick ends by asking for the wallpaper, which saves the grown garden first.
    inGrowthUpdate_ = true;
    GrowthTick(this, canvas_, ProgramFolder(), steps, TickOptions());
    inGrowthUpdate_ = false;
}

int MMainWindow::SaveDefaultCanvas(DefaultCanvasSaver::Report report)
{
    defaultSaver_.TakeMarks(*picture_.Changes());
    return defaultSaver_.Save(this, canvas_, ProgramFolder(), report);
}

bool MMainWindow::SaveCanvasOnExit(bool mayAsk)
{
    if (canvas_.canvasExists != 1) {
        return true;
    }
    const bool defaultSaved = SaveDefaultCanvas(DefaultCanvasSaver::Report::Always) == 0;
    if (InitInfo().exitSaveMode != 1) {
        return true;
    }
    if (canvas_.savedUnderName == 1) {
        // The canvas's own file gets the bytes just written, so closing writes the canvas once.
        if (defaultSaved) {
            SaveKi3FromDefault(this, canvas_, ProgramFolder(), canvas_.currentCanvasPath);
        } else {
            SaveKi3(this, canvas_, canvas_.currentCanvasPath);
        }
        return true;
    }
    if (!mayAsk) {
        return true;
    }
    ShowMessage("保存するファイル名を指定してください。", "QOBファイルの保存", this);
    return SaveCanvasAsDialog(this, canvas_, InitInfo().canvasSaveFolder) >= 0;
}

void MMainWindow::StoreWindowPlaceAndSave()
{
    MInitInfo& info = InitInfo();
    StoreWindowPosition(*this, info);
    info.Save(this, kSettingsFile, ProgramFolder());
}

bool MMainWindow::RunCloseProcedure()
{
    if (!SaveCanvasOnExit()) {
        return false;
    }
    if (canvas_.canvasExists == 1 && InitInfo().exitSaveMode == 2 && !CanvasSaveQuestion()) {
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
    SaveCanvasOnExit(false);
    StoreWindowPlaceAndSave();
    FinishClose();
}
