#pragma once
// What every dialog needs from the window that opens it: a parent for itself and its message
// boxes, the target of its commands, a way to run it (tests answer it themselves), and the growth
// timer, which stops while a dialog makes a new canvas. Whatever else a dialog works on (the
// canvas, the current tree, the swatch state it keeps between openings, a redraw it asks for) it
// takes as its own arguments. The main window implements it; the dialogs know this interface
// only, so they sit below the window.
class CommandTarget;
class MTemplateDialog;
class QWidget;

class DialogHost {
public:
    // The window as the owner of dialogs and message boxes, and as the target of their commands.
    virtual QWidget* DialogParent() = 0;
    virtual CommandTarget* CommandWindow() = 0;
    // Opens a dialog modally.
    virtual void RunDialog(MTemplateDialog& dialog) = 0;

    virtual void StartGrowthTimer() = 0;
    virtual void StopGrowthTimer() = 0;

protected:
    ~DialogHost() = default;
};
