#pragma once
// The garden: the canvas that grows on the desktop and the rules that keep it. It owns the canvas
// (whose slot 0 holds the current tree), its composed picture, the saver of "default.qob" with
// its kept bands and change marks, and the canvas's file name (MCanvas::currentCanvasPath and
// savedUnderName). Its rules: the garden is on the disk before it is first shown and after every
// growth update; before a different canvas takes its place, the garden "default.qob" held is kept
// in the program folder's gardens (KeptGardens.h); a save under a name never targets the program's
// automatic files (AutomaticFiles.h). The owner (the window, or the headless tool) hands each
// rule the command target that owns its messages and receives the canvas's commands.
#include <cstdint>
#include <string>

#include "canvas/CanvasPicture.h"
#include "canvas/DefaultCanvasSaver.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"

class CommandTarget;
struct SampleGardenPlan;

// Whether the close of the program may ask for a name (nobody may be there to answer a signal).
enum class ExitQuestions { MayAsk, NoneAsked };

class Garden {
public:
    Garden();

    MCanvas& Canvas() { return canvas_; }
    const MCanvas& Canvas() const { return canvas_; }
    bool Exists() const { return canvas_.canvasExists == 1; }
    // The rows growth must mark between two updates (GrowthTickOptions::changedRows).
    ChangedRows* GrowthMarks() { return picture_.Changes(); }

    // The canvas composed as the wallpaper shows it, brought up to date first. Only inside
    // GrowOneUpdate are the rows the trees drew on known to be marked; any other call composes
    // the whole picture again, so that nothing stale is ever shown.
    const MImage& Compose();
    // What the wallpaper command shows: the composed canvas, after "default.qob" was written with
    // it. A new garden is thus on the disk before it is first shown, a grown one before its
    // picture replaces the wallpaper. A failure of a run of saves is shown once.
    const MImage& ComposeAndSave(CommandTarget* window);

    // One growth update of `steps` (200 on an interval update, 300 on a daily one), as the
    // growth timer asks for it; the tick ends with the wallpaper command to `window`, whose
    // ComposeAndSave writes the grown garden. Result 0.
    int GrowOneUpdate(CommandTarget* window, int steps, GrowthTickOptions options);

    // "default.qob" written whole or not at all, compressing only what grew since it was last
    // written. 0, or -1 after its message (shown as `report` says).
    int SaveDefault(CommandTarget* window,
                    DefaultCanvasSaver::Report report = DefaultCanvasSaver::Report::Always);

    // Keeps the garden before a different canvas takes its place: the open canvas is written to
    // "default.qob", and "default.qob" (also one that could not be opened) is copied into the
    // gardens. Whether the replacement may go on: false when the garden could not be kept (the
    // failure was shown, nothing changed).
    bool KeepBeforeReplace(CommandTarget* window);

    // Opens "default.qob" when the program folder has one: the garden the last session left. It
    // counts as never saved under a name. Whether the file was there (a file that fails to load
    // shows its reader's message and is left as it is).
    bool Resume(CommandTarget* window);
    // Opens a canvas file in the garden's place, keeping the garden first; the canvas then grows
    // in "default.qob", its own file changes only when it is saved. "default.qob" itself is
    // resumed. A file that fails shows its reader's message and changes nothing. 0 or -1.
    int Open(CommandTarget* window, const std::string& path);
    // The garden a first start offers (canvas/SampleGarden.h) in the garden's place, kept first:
    // written to "default.qob" as soon as its first plants stand, before its first day grows, so
    // that from then on a program ended in any way leaves a garden the next start resumes. The
    // grown garden is written by the wallpaper command that first shows it. Whether the garden
    // was replaced.
    bool StartSampleGarden(CommandTarget* window, SampleGardenPlan plan);
    // A new empty canvas in the garden's place, kept first, as the new-tree command makes it,
    // with the default tree grown at once and the whole written to "default.qob". Whether the
    // garden was replaced.
    bool StartNew(CommandTarget* window, int width, int height, std::uint32_t colour, int interval,
                  GrowthTickOptions options);

    // The save command: the canvas's own file when it has one, otherwise SaveAs. 0, or -1 when
    // the dialog was cancelled.
    int SaveUnderName(CommandTarget* window, std::string& folder);
    // The save dialog, which refuses the program's automatic files. 0, or -1 after Cancel.
    int SaveAs(CommandTarget* window, std::string& folder);

    // What closing does with the garden: "default.qob" always; with `exitSaveMode` 1 also the
    // canvas's own file, or, when it has none and `questions` allows, the save dialog after a
    // word on why. False when that dialog was cancelled (the close does not go on).
    bool SaveOnExit(CommandTarget* window, int exitSaveMode, std::string& folder,
                    ExitQuestions questions);

private:
    MCanvas canvas_;
    CanvasPicture picture_;
    DefaultCanvasSaver saver_;     // "default.qob", written after every growth update
    bool inGrowthUpdate_ = false;  // while GrowOneUpdate runs
};
