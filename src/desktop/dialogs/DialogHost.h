#pragma once
// What the dialogs need from the window that opens them: a parent and a command target, a way to
// run a dialog (tests answer it themselves), the canvas and its current tree, the growth timer,
// the map view with its position, the swatch state each canvas and settings dialog keeps from one
// opening to the next, and the two redraws a dialog may ask for. The main window implements it;
// the dialogs know this interface only, so they sit below the window.
class CommandTarget;
class MCanvas;
class MImage;
class MTemplateDialog;
class MTree;
class MapViewDialog;
class QPoint;
class QWidget;
struct SwatchMemory;

class DialogHost {
public:
    // The window as the owner of dialogs and message boxes, and as the target of their commands.
    virtual QWidget* DialogParent() = 0;
    virtual CommandTarget* CommandWindow() = 0;
    virtual void HandleCommand(int command) = 0;
    // Opens a dialog modally.
    virtual void RunDialog(MTemplateDialog& dialog) = 0;

    virtual MCanvas& Canvas() = 0;
    virtual MTree& CurrentTree() = 0;
    virtual void StartGrowthTimer() = 0;
    virtual void StopGrowthTimer() = 0;

    // The canvas composed as the wallpaper shows it, brought up to date first.
    virtual const MImage& ComposedCanvas() = 0;
    // The map view, made on first use and kept while the host lives, and the canvas point its
    // last click chose.
    virtual MapViewDialog& MapView() = 0;
    virtual QPoint& MapPosition() = 0;

    virtual SwatchMemory& NewCanvasMemory() = 0;
    virtual SwatchMemory& CanvasSettingsMemory() = 0;
    virtual SwatchMemory& AppSettingsMemory() = 0;

    // The previews and name lines redrawn for the current tree.
    virtual void ShowCurrentTree() = 0;
    // The see-through setting applied again from the settings record and the skin.
    virtual void ApplyTransparency() = 0;

protected:
    ~DialogHost() = default;
};
