// sylvoseer-cli tick: grows every live tree of a canvas file, as the schedule of the desktop
// program does, and writes the canvas.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "MutantShelf.h"
#include "Progress.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "imaging/ChangedRows.h"
#include "imaging/PngBandStream.h"
#include "imaging/PngBandsOnTouch.h"
#include "imaging/Random.h"
#include "settings/ProcessValues.h"

namespace {

// The interval update of the desktop program asks for 200 steps, the daily one for 300.
constexpr std::int64_t kDefaultSteps = 200;
constexpr std::int64_t kMostSteps = 1000000;
constexpr std::int64_t kMostTicks = 1000000;

// --save-mutants DIR: a shelf in DIR, or nothing without the option. False after reporting a
// folder that cannot take files.
bool OpenMutantShelf(const Invocation& call, MutantShelf& shelf)
{
    const auto folder = call.args.Value("--save-mutants");
    if (!folder) {
        return true;
    }
    const std::string path = AbsolutePath(*folder);
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        ReportError(path, "the mutant folder does not exist");
        return false;
    }
    if (!shelf.Open(path)) {
        ReportError(path, "cannot write into the mutant folder");
        return false;
    }
    call.platform.SaveMutantsOn(&shelf);
    return true;
}

int RunTick(const Invocation& call)
{
    if (call.args.Plain().size() != 1) {
        return call.Usage("expects exactly one canvas file to grow");
    }
    const auto out = call.args.Value("--out");
    if (out && out->empty()) {
        return call.Usage("--out needs a file name");
    }
    const std::string inPath = AbsolutePath(call.args.Plain()[0]);
    const std::string outPath = out ? AbsolutePath(*out) : inPath;
    int exitCode = kExitUsage;
    const auto seed = SeedOption(call, &exitCode);
    const auto steps = NumberOption(call, "--steps", 1, kMostSteps, kDefaultSteps, &exitCode);
    const auto ticks = NumberOption(call, "--ticks", 0, kMostTicks, 1, &exitCode);
    if (!seed || !steps || !ticks) {
        return exitCode;
    }
    MutantShelf shelf;
    if (!InputFileExists(inPath) || !OpenMutantShelf(call, shelf) || !UseProgramFolder(call)) {
        return kExitFailure;
    }

    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    call.platform.SetSubject(inPath);
    SeedRandom(static_cast<std::uint32_t>(*seed));
    // The tick never composes, so the background plane is not made. The canvas picture's
    // compressed bands are kept undecoded; a band is decoded when the trees are about to draw on
    // it, and only the bands they drew on are compressed again, so the tick's cost follows the
    // trees' reach rather than the canvas's size. A background picture that has gone is
    // reported; the canvas goes on with its colour.
    PngBandCache bands;
    ChangedRows changedRows;
    CanvasFileOptions fileOptions;
    fileOptions.bands = &bands;
    fileOptions.changedRows = &changedRows;
    fileOptions.bandRows = BandRows::Keep;
    fileOptions.background = BackgroundPlane::Skip;
    if (ReadCanvasFile(inPath, *canvas, fileOptions) != 0) {
        return kExitFailure;
    }
    if (canvas->canvasExists != 1) {
        ReportError(inPath, "the canvas file holds no canvas picture to grow on");
        return kExitFailure;
    }
    PngBandsOnTouch picture(bands, canvas->treeLayer, canvas->coverMask);
    changedRows.Reset(canvas->treeLayer.height);
    changedRows.OnFirstMark([&picture](std::int32_t row) { picture.Touch(row); });
    const int errorsBefore = call.platform.ErrorCount();
    GrowthTickOptions options;
    options.changedRows = &changedRows;
    options.mutantPrompt = call.args.Has("--save-mutants");
    Progress progress("tick");
    for (std::int64_t i = 0; i < *ticks; ++i) {
        // Where the program seeds each tick with the clock, tick i is seeded with N + i.
        options.seed = static_cast<std::uint32_t>(*seed + i);
        GrowthTick(&window, *canvas, ProgramFolder(), static_cast<int>(*steps), options);
        progress.Update(static_cast<long>(i + 1), static_cast<long>(*ticks));
    }
    if (picture.Failed()) {
        ReportError(inPath, "the canvas picture is damaged");
        return kExitFailure;
    }
    if (call.platform.ErrorCount() > errorsBefore) {
        ReportError(outPath, "not written: growing the canvas failed");
        return kExitFailure;
    }
    call.platform.SetSubject(outPath);
    std::vector<std::string> mutants;
    if (WriteCanvasFile(outPath, *canvas, fileOptions) != 0 || !shelf.Commit(mutants)) {
        return kExitFailure;
    }
    for (const std::string& mutant : mutants) {
        std::printf("%s\n", mutant.c_str());
    }
    return kExitOk;
}

}  // namespace

const Command kTickCommand = {
    "tick",
    "grow every live tree of a canvas file",
    "Usage: sylvoseer-cli tick [--seed N] [--steps A] [--ticks K] [--save-mutants DIR] IN.qob\n"
    "                          [--out OUT.qob]\n"
    "Reads the canvas file IN and runs K growth ticks on it, as the desktop program's schedule\n"
    "does: every live tree grows, loop points and ended programs start new trees, new trees may\n"
    "mutate. Then writes the canvas to OUT (default: IN itself), whole or not at all.\n"
    "  --seed N           seed of the random generator, 0 to 4294967295 (default: the time); tick\n"
    "                     i (from 0) is seeded with N + i where the program uses the clock\n"
    "  --steps A          walker steps each tree is asked for per tick, scaled by its growth\n"
    "                     speed (default 200, as the interval update; the daily one uses 300)\n"
    "  --ticks K          number of ticks (default 1)\n"
    "  --save-mutants DIR save each mutant tree that arises as DIR/<parent>-mutant-<n>.ki\n"
    "                     (never over an existing file); their paths are printed, one a line\n"
    "The same seed and input give the same bytes on every run.\n",
    {{"--seed"}, {"--steps"}, {"--ticks"}, {"--save-mutants"}, {"--out"}},
    RunTick,
};
