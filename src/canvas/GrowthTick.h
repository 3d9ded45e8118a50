#pragma once
// The growth tick: every live tree on the canvas grows by one call of its program, loop points
// and ended programs give rise to new trees in free slots (which inherit, and may mutate, their
// parent's part images), and the window is asked to refresh the wallpaper. The canvas and its
// trees belong to the caller.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"

class ChangedRows;
class CommandTarget;
class MCanvas;
class MImage;

// What the tick needs from the application's settings, and the seed a headless caller may give.
struct GrowthTickOptions {
    bool mutantPrompt = true;               // false when the settings turn the save prompt off
    std::string* treeSaveFolder = nullptr;  // the remembered folder of the mutant save dialog
    std::optional<std::uint32_t> seed;      // replaces the clock's seconds as the tick's seed
    ChangedRows* changedRows = nullptr;     // when given, every row the trees draw on is marked
    std::optional<LocalTime> now;           // replaces the clock's local time for the renewal
};

// Makes the program folder current (when given), seeds the generator with the clock's seconds
// (or options.seed), renews a renewing canvas when the update begins a new day of growth
// (Renewal.h), grows each live tree once with `requested` steps (200 on an interval update, 300 on
// a daily one), then sends the wallpaper command 40005 to `window`. Result 0.
int GrowthTick(CommandTarget* window, MCanvas& canvas, const std::string& programFolder,
               int requested, const GrowthTickOptions& options = {});

// Grows a freshly built tree at once: as many growth calls of 5000 steps as there were live trees
// at the start, a loop tree for every loop point reached (no LoopRate draw), no spreading and no
// reseeding. The composed canvas goes to `shown` when given (the window's picture of the canvas,
// which its caller repaints); the wallpaper is left alone. Result 0.
int GrowNewTree(CommandTarget* window, MCanvas& canvas, const std::string& programFolder,
                const GrowthTickOptions& options = {}, MImage* shown = nullptr);
