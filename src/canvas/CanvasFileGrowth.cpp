#include "canvas/CanvasFileGrowth.h"

#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "imaging/PngBandsOnTouch.h"
#include "imaging/Random.h"

CanvasGrowthResult CanvasFileGrowth::Grow(CommandTarget* window, MCanvas& canvas, std::FILE* file,
                                          const CanvasGrowthRun& run)
{
    const long start = std::ftell(file);
    const CanvasGrowthResult kept = Attempt(window, canvas, file, run, BandRows::Keep);
    if (kept != CanvasGrowthResult::PictureDamaged) {
        return kept;
    }
    // A band the record vouched for did not decode to what it recorded: whether the file is
    // damaged or only its record is wrong, the whole reader decides, as for every other path.
    if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) {
        return CanvasGrowthResult::PictureDamaged;
    }
    return Attempt(window, canvas, file, run, BandRows::Decode);
}

CanvasGrowthResult CanvasFileGrowth::Attempt(CommandTarget* window, MCanvas& canvas,
                                             std::FILE* file, const CanvasGrowthRun& run,
                                             BandRows rows)
{
    if (run.beforeRead) {
        run.beforeRead();
    }
    // The tick never composes, so the background plane is not made; a background picture that
    // has gone is reported, and the canvas goes on with its colour.
    options_ = {};
    options_.bands = &bands_;
    options_.changedRows = &changed_;
    options_.bandRows = rows;
    options_.background = BackgroundPlane::Skip;
    SeedRandom(run.seed);
    if (Load_QOB(window, canvas, file, options_) != 0) {
        return CanvasGrowthResult::Refused;
    }
    if (canvas.canvasExists != 1) {
        return CanvasGrowthResult::NoPicture;
    }
    PngBandsOnTouch picture(bands_, canvas.treeLayer, canvas.coverMask);
    changed_.Reset(canvas.treeLayer.height);
    changed_.OnFirstMark([&picture](std::int32_t row) { picture.Touch(row); });
    GrowthTickOptions options;
    options.changedRows = &changed_;
    options.mutantPrompt = run.mutantPrompt;
    for (std::int64_t i = 0; i < run.ticks && !picture.Failed(); ++i) {
        // Where the program seeds each tick with the clock, tick i is seeded with seed + i.
        options.seed = static_cast<std::uint32_t>(run.seed + i);
        if (run.timeOfTick) {
            options.now = run.timeOfTick(i, canvas.updateInterval);
        }
        GrowthTick(window, canvas, run.programFolder, run.steps, options);
        if (run.afterTick) {
            run.afterTick(i + 1);
        }
    }
    changed_.OnFirstMark({});
    picture.ProveBandsBeside(changed_);
    return picture.Failed() ? CanvasGrowthResult::PictureDamaged : CanvasGrowthResult::Grown;
}
