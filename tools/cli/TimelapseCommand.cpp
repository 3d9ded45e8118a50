// sylvoseer-cli timelapse: grows a canvas file's trees tick by tick, as the desktop program's
// schedule does, and records the composed canvas as an animated WebP picture. The canvas file
// itself is not changed.
#include <limits>
#include <memory>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "Progress.h"
#include "WebPAnimation.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "imaging/Random.h"
#include "imaging/ScaleToFit.h"
#include "settings/ProcessValues.h"

namespace {

// Walker steps asked of each tree per tick when --steps is absent; the help text gives it as the
// interval update's count.
constexpr std::int64_t kDefaultSteps = 200;
// Upper bound handed to NumberOption for --steps.
constexpr std::int64_t kMostSteps = 1000000;
// Upper bound for both --ticks and --every.
constexpr std::int64_t kMostTicks = 1000000;
constexpr std::int64_t kDefaultMaxWidth = 800;
constexpr std::int64_t kLargestFrameSide = 8192;  // the canvas's own bound
// Display time of every frame, handed to WebPAnimation; the help text's 0.1 s.
constexpr int kFrameMs = 100;

// The parsed options. maxWidth is narrowed to 32 bits, which holds because --max-width is bounded
// by kLargestFrameSide.
struct TimelapseOptions {
    std::int64_t seed = 0;
    std::int64_t ticks = 0;
    std::int64_t every = 1;
    std::int64_t steps = kDefaultSteps;
    std::int32_t maxWidth = 0;
};

// Returns nullopt when any option fails, with exitCode left as the failing reader set it. --ticks
// is checked for presence first because its NumberOption default of 1 would otherwise be used
// silently.
std::optional<TimelapseOptions> ReadOptions(const Invocation& call, int* exitCode)
{
    if (!call.args.Has("--ticks")) {
        *exitCode = call.Usage("--ticks N is required");
        return std::nullopt;
    }
    const auto seed = SeedOption(call, exitCode);
    const auto ticks = NumberOption(call, "--ticks", 1, kMostTicks, 1, exitCode);
    const auto every = NumberOption(call, "--every", 1, kMostTicks, 1, exitCode);
    const auto steps = NumberOption(call, "--steps", 1, kMostSteps, kDefaultSteps, exitCode);
    const auto maxWidth =
        NumberOption(call, "--max-width", 1, kLargestFrameSide, kDefaultMaxWidth, exitCode);
    if (!seed || !ticks || !every || !steps || !maxWidth) {
        return std::nullopt;
    }
    // The cast keeps the value because maxWidth is at most 8192.
    return TimelapseOptions{*seed, *ticks, *every, *steps, static_cast<std::int32_t>(*maxWidth)};
}

// The composed canvas scaled to the frame size. False after reporting why it could not be added.
bool AddFrame(WebPAnimation& animation, const MCanvas& canvas, std::int32_t maxWidth,
              const std::string& outPath)
{
    MImage composed;
    MImage frame;
    canvas.ComposeCanvas(composed);
    // A nonzero ScaleToFit result is failure. The height limit is the largest int32, so only the
    // width bounds the frame; this matches the FitSize call that sized the animation.
    if (ScaleToFit(composed, maxWidth, std::numeric_limits<std::int32_t>::max(), frame) != 0 ||
        !animation.AddFrame(frame)) {
        ReportError(outPath, "not written: a frame could not be encoded: " + animation.Error());
        return false;
    }
    return true;
}

// Checks the arguments, reads the canvas, sizes the animation from it, records one frame before
// growth and one after every K ticks, and writes the file only when no step failed.
int RunTimelapse(const Invocation& call)
{
    if (call.args.Plain().size() != 1) {
        return call.Usage("expects exactly one canvas file to grow");
    }
    const auto out = call.args.Value("--out");
    if (!out || out->empty()) {
        return call.Usage("--out GROWTH.webp is required");
    }
    const std::string inPath = AbsolutePath(call.args.Plain()[0]);
    const std::string outPath = AbsolutePath(*out);
    // Returned when ReadOptions fails; starts as a usage error.
    int exitCode = kExitUsage;
    const auto options = ReadOptions(call, &exitCode);
    if (!options) {
        return exitCode;
    }
    // The program folder must be usable before growth starts, because GrowthTick reads from
    // ProgramFolder().
    if (!InputFileExists(inPath) || !UseProgramFolder(call)) {
        return kExitFailure;
    }

    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    call.platform.SetSubject(inPath);
    // Seeded before the canvas is read, so every draw from here on follows the seed and the same
    // input gives the same bytes.
    SeedRandom(static_cast<std::uint32_t>(options->seed));
    if (ReadCanvasFile(inPath, *canvas) != 0) {
        return kExitFailure;
    }
    // Only a value of exactly 1 counts as a canvas picture.
    if (canvas->canvasExists != 1) {
        ReportError(inPath, "the canvas file holds no canvas picture to grow on");
        return kExitFailure;
    }
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // Frame size from the tree layer's size, fitted to the width. For example, a 1600 x 1200 layer
    // with the default width 800 gives 800 x 600 frames, and AddFrame rejects any frame of another
    // size.
    FitSize(canvas->treeLayer.width, canvas->treeLayer.height, options->maxWidth,
            std::numeric_limits<std::int32_t>::max(), frameWidth, frameHeight);
    WebPAnimation animation(frameWidth, frameHeight, kFrameMs);
    if (!animation.IsOpen()) {
        ReportError(outPath, "not written: " + animation.Error());
        return kExitFailure;
    }
    // Growth failures are counted by the platform rather than returned, so the count is compared
    // after the loop.
    const int errorsBefore = call.platform.ErrorCount();
    GrowthTickOptions tickOptions;
    tickOptions.mutantPrompt = false;
    // The frame before the first tick. With --ticks 10 and --every 3, frames follow ticks 3, 6 and
    // 9, which makes 4 frames in all, or 1 + 10 / 3.
    if (!AddFrame(animation, *canvas, options->maxWidth, outPath)) {
        return kExitFailure;
    }
    Progress progress("timelapse tick");
    for (std::int64_t i = 0; i < options->ticks; ++i) {
        // Where the program seeds each tick with the clock, tick i is seeded with N + i.
        tickOptions.seed = static_cast<std::uint32_t>(options->seed + i);
        // The tick's clock time, derived from the seed, the tick index and the canvas's update
        // interval, so it does not depend on the real clock.
        tickOptions.now = UpdateTime(call, options->seed, i, canvas->updateInterval);
        GrowthTick(&window, *canvas, ProgramFolder(), static_cast<int>(options->steps),
                   tickOptions);
        if ((i + 1) % options->every == 0 &&
            !AddFrame(animation, *canvas, options->maxWidth, outPath)) {
            return kExitFailure;
        }
        progress.Update(static_cast<long>(i + 1), static_cast<long>(options->ticks));
    }
    // Any error reported during growth discards the whole animation, so nothing is written.
    if (call.platform.ErrorCount() > errorsBefore) {
        ReportError(outPath, "not written: growing the canvas failed");
        return kExitFailure;
    }
    if (!animation.Write(outPath)) {
        ReportError(outPath, "not written: " + animation.Error());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

// Command entry: name, one-line summary, help text, accepted options and runner.
const Command kTimelapseCommand = {
    "timelapse",
    "record a canvas file's growth as an animated WebP picture",
    "Usage: sylvoseer-cli timelapse CANVAS.qob --ticks N [--every K] [--steps S] [--seed N]\n"
    "                               [--max-width W] --out GROWTH.webp\n"
    "Reads the canvas file and runs N growth ticks on it, as the desktop program's schedule\n"
    "does, recording the composed canvas (scaled to fit W pixels wide, proportions kept) before\n"
    "the first tick and after every K ticks: 1 + N / K frames (whole division), 0.1 s each, in\n"
    "an endlessly looping animated WebP picture, written whole or not at all. The canvas file is\n"
    "not changed.\n"
    "  --ticks N      number of growth ticks, 1 to 1000000\n"
    "  --every K      ticks between frames (default 1)\n"
    "  --steps S      walker steps each tree is asked for per tick, scaled by its growth speed\n"
    "                 (default 200, as the interval update; the daily one uses 300)\n"
    "  --seed N       seed of the random generator, 0 to 4294967295 (default: the time); tick i\n"
    "                 (from 0) is seeded with N + i where the program uses the clock, and takes\n"
    "                 place at second N + i intervals since 1970 (UTC; an interval is a day on\n"
    "                 a daily canvas), which decides the days of the renewal\n"
    "  --max-width W  widest frame in pixels, 1 to 8192 (default 800); a smaller canvas keeps\n"
    "                 its size\n"
    "The same seed and input give the same bytes on every run.\n",
    {{"--ticks"}, {"--every"}, {"--steps"}, {"--seed"}, {"--max-width"}, {"--out"}},
    RunTimelapse,
};
