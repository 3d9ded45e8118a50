#pragma once
// Growing a canvas file without a window, as the headless tick does: the canvas is read with its
// picture's compressed bands kept (where the file's band record vouches for them), each band is
// decoded only when the trees are about to draw on it, and the canvas is written again
// compressing only the bands they drew on, so the cost follows the trees' reach rather than the
// canvas's size. Where a kept band fails when it is decoded, the file is read again whole and
// grown from the start: the result is always that of growing the canvas every other reader reads
// (or that reader's refusal). The canvas belongs to the caller; this holds the bands from the read
// to the write.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "canvas/CanvasFile.h"
#include "imaging/ChangedRows.h"
#include "imaging/PngBandStream.h"
#include "platform/Clock.h"

class CommandTarget;

struct CanvasGrowthRun {
    std::uint32_t seed = 0;  // seeds the read; tick i is seeded with seed + i
    int steps = 200;         // walker steps each tree is asked for per tick
    std::int64_t ticks = 1;
    bool mutantPrompt = false;
    std::string programFolder;  // made current by each tick (when not empty)
    // Called before the canvas is read, once, or twice when it is read again whole: whoever keeps
    // what the ticks hand out (mutants to save) drops what the first round handed out.
    std::function<void()> beforeRead;
    std::function<void(std::int64_t ticksDone)> afterTick;
    // The local time of tick i on a canvas of the given interval, for the renewal's days; the
    // clock's when not given (or when it gives nothing).
    std::function<std::optional<LocalTime>(std::int64_t tick, std::int32_t interval)> timeOfTick;
};

enum class CanvasGrowthResult {
    Grown,
    Refused,        // Load_QOB refused the file (after its message)
    NoPicture,      // the file holds no canvas picture to grow on
    PictureDamaged  // a band failed and the file could not be read again (not seekable)
};

class CanvasFileGrowth {
public:
    // Reads the canvas file from the stream's position into `canvas` and grows it.
    CanvasGrowthResult Grow(CommandTarget* window, MCanvas& canvas, std::FILE* file,
                            const CanvasGrowthRun& run);
    // What WriteCanvas needs to write the grown canvas from the kept bands.
    const CanvasFileOptions& WriteOptions() const { return options_; }

private:
    CanvasGrowthResult Attempt(CommandTarget* window, MCanvas& canvas, std::FILE* file,
                               const CanvasGrowthRun& run, BandRows rows);

    PngBandCache bands_;
    ChangedRows changed_;
    CanvasFileOptions options_;
};
