#pragma once
// The program's main window: the skinned face with the current tree's previews, dragging from any
// point, dropped tree files, the one-second growth timer, the notification icon, every command of
// the program with its dialogs, and the close and the end of the session. It owns the garden
// (garden/Garden.h: the canvas, whose slot 0 holds the current tree, and every rule about when it
// is written, replaced and kept), the dialogs' remembered state and the previews' work images,
// and it is the host the dialogs open over.
#include <QPoint>
#include <functional>
#include <memory>

#include "canvas/GrowthTick.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogHost.h"
#include "desktop/skin/MSkinnedWindow.h"
#include "garden/Garden.h"

class MTemplateDialog;
struct SampleGardenPlan;
class MapViewDialog;
class QMenu;
class QSystemTrayIcon;

class MMainWindow : public MSkinnedWindow, public DialogHost {
public:
    // Opens a dialog modally; tests answer it themselves.
    using DialogRunner = std::function<void(MTemplateDialog& dialog)>;

    MMainWindow();
    ~MMainWindow() override;

    void HandleCommand(int command) override;
    QWidget* DialogParent() override { return this; }
    CommandTarget* CommandWindow() override { return this; }
    // The flower and leaf previews and the two name lines redrawn for the current tree (after a
    // tree file was loaded, a skin change, new application settings). 0, or -1 (nothing redrawn)
    // when the current tree has no name.
    int ShowCurrentTree();
    // The see-through setting applied again from the settings record and the skin.
    void ApplyTransparency();

    MCanvas& Canvas() { return garden_.Canvas(); }
    MTree& CurrentTree() { return garden_.Canvas().slots[0]; }

    // Growth timer 40018 (1000 ms). Starting it shows "value = 324" when the system refuses.
    void StartGrowthTimer() override;
    void StopGrowthTimer() override;
    bool GrowthTimerRunning() const { return growthTimerId_ != 0; }

    // The close procedure: saves the canvas as exitSaveMode says, stores the window position,
    // writes the settings file and ends the program. Whether the window closed (false when the
    // user cancelled a save).
    bool RunCloseProcedure();
    // The session-end procedure: the same saving without closing and without asking. Whether
    // the session may end.
    bool RunSessionEndProcedure();
    // What a signal that ends the program does (SIGTERM at a logout): the session-end procedure,
    // except that a canvas without a name of its own is not asked one (nobody may be there to
    // answer; "default.qob" holds it), then the program ends as after a close.
    void EndOnSignal();
    bool HasClosed() const { return closed_; }

    // A notification-area icon with popup 1 as its menu, where the desktop has one.
    void AddTrayIcon();
    bool HasTrayIcon() const { return tray_ != nullptr; }

    void SetDialogRunner(DialogRunner runner) { dialogRunner_ = std::move(runner); }
    void RunDialog(MTemplateDialog& dialog) override { dialogRunner_(dialog); }

    // The swatch state each canvas and settings dialog keeps from one opening to the next.
    SwatchMemory& NewCanvasMemory() { return newCanvasMemory_; }
    SwatchMemory& CanvasSettingsMemory() { return canvasSettingsMemory_; }
    SwatchMemory& AppSettingsMemory() { return appSettingsMemory_; }
    // The previews' work images: the current tree's flower and leaf as last composed.
    const MImage& HanaWork() const { return hanaWork_; }
    const MImage& HappaWork() const { return happaWork_; }
    // The canvas point the map view's last click chose.
    QPoint& MapPosition() { return mapPosition_; }
    // The map view, made on first use and kept while the window lives.
    MapViewDialog& MapView();
    bool MapViewShown() const;

    // Shows the window in front of the others, no longer minimised or hidden (the notification
    // icon, a later start of the program).
    void BringToFront();

    // Loads a tree file into the current tree and refreshes the previews.
    void OpenTreeFile(const std::string& path);
    // What the new-tree command does on a canvas of the given size and update interval: the
    // canvas in the settings' colour, the default tree built and grown at once in slot 0, and
    // the growth timer started.
    void StartGarden(int width, int height, int interval);
    // What the first start's Yes does with its plan: the sample garden in the garden's place
    // (Garden::StartSampleGarden: on the disk before its first day grows), the growth timer
    // started, and the garden, grown, written and made the wallpaper.
    void StartSampleGarden(const SampleGardenPlan& plan);
    // Opens a canvas file as the open-canvas command does once its dialog has chosen it: the
    // garden kept first (Garden::Open), the tree count the file brought, the growth timer, and
    // the daily update when it is due. A file that fails shows its reader's message and changes
    // nothing. 0 or -1.
    int OpenCanvasFile(const std::string& path);
    // The garden of "default.qob" resumed (Garden::Resume) with its previews and growth. Whether
    // the file was there.
    bool ResumeGarden();
    // A canvas file the user named outside the window (a start's argument): while a canvas is
    // open, the open-canvas command's save question first (Cancel changes nothing, -1), then
    // OpenCanvasFile. 0 or -1.
    int OpenCanvasFileAsked(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The second name line: the current tree's file name or, while the last update could not make
    // the canvas the wallpaper, that it is not set and which picture the user may set by hand.
    void ShowTreeFileLine();
    // The commands and procedures, in MainCommands.cpp.
    bool CanvasSaveQuestion();
    bool SaveCanvasOnExit(ExitQuestions questions = ExitQuestions::MayAsk);
    void FinishClose();
    void NoCanvasMessage();
    void ComposeWallpaper();
    void NewTree();
    void SaveTree();
    void PlantTreeFromFile();
    void SaveCanvas();
    void SaveCanvasAs();
    void OpenCanvas();
    void ResumeGrowth();
    void PlantAtMapPosition();
    void Minimize();
    void GrowthUpdate(int steps);
    void AfterCanvasOpened();
    GrowthTickOptions TickOptions();
    void StoreWindowPlaceAndSave();

    Garden garden_;
    SwatchMemory newCanvasMemory_;
    SwatchMemory canvasSettingsMemory_;
    SwatchMemory appSettingsMemory_;
    MImage hanaWork_;
    MImage happaWork_;
    QPoint mapPosition_{0, 0};
    int growthTimerId_ = 0;
    bool closed_ = false;
    bool closing_ = false;
    bool manualDrag_ = false;
    QPoint dragOffset_;
    DialogRunner dialogRunner_;
    std::unique_ptr<QMenu> trayMenu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<MapViewDialog> mapView_;
};
