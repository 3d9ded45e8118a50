// sylvoseer-cli tick: grows every live tree of a canvas file, as the schedule of the desktop
// program does, and writes the canvas.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "MutantShelf.h"
#include "Progress.h"
#include "canvas/CanvasFileGrowth.h"
#include "canvas/MCanvas.h"
#include "imaging/FileHandle.h"
#include "settings/ProcessValues.h"

namespace {

// The interval update of the desktop program asks for 200 steps, the daily one for 300.
constexpr std::int64_t kDefaultSteps = 200;
// 1000000 is the upper bound of --steps, whose lowest value is 1.
constexpr std::int64_t kMostSteps = 1000000;
// --ticks accepts 0 to 1000000 and defaults to 1.
constexpr std::int64_t kMostTicks = 1000000;

// --save-mutants DIR: a shelf in DIR, or nothing without the option. False after reporting a
// folder that cannot take files.
bool OpenMutantShelf(const Invocation& call, MutantShelf& shelf)
{
    // Without the option the shelf is left unopened, and the run goes on without saving mutants.
    const auto folder = call.args.Value("--save-mutants");
    if (!folder) {
        return true;
    }
    const std::string path = AbsolutePath(*folder);
    std::error_code error;
    // The error_code overload keeps a failing check from throwing. A path that is missing, is not
    // a folder, or cannot be examined is refused alike.
    if (!std::filesystem::is_directory(path, error)) {
        ReportError(path, "the mutant folder does not exist");
        return false;
    }
    if (!shelf.Open(path)) {
        ReportError(path, "cannot write into the mutant folder");
        return false;
    }
    // Mutants offered during the ticks go to this shelf. So the shelf must be opened before growth
    // starts and must outlive it.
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
    // Without --out the input file is overwritten.
    const std::string outPath = out ? AbsolutePath(*out) : inPath;
    int exitCode = kExitUsage;
    const auto seed = SeedOption(call, &exitCode);
    const auto steps = NumberOption(call, "--steps", 1, kMostSteps, kDefaultSteps, &exitCode);
    const auto ticks = NumberOption(call, "--ticks", 0, kMostTicks, 1, &exitCode);
    if (!seed || !steps || !ticks) {
        return exitCode;
    }
    MutantShelf shelf;
    // The shelf is opened after the input is known to exist, and both come before
    // UseProgramFolder. Any failure there ends the run before the file is opened.
    if (!InputFileExists(inPath) || !OpenMutantShelf(call, shelf) || !UseProgramFolder(call)) {
        return kExitFailure;
    }

    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    call.platform.SetSubject(inPath);
    // If opening fails, errno still holds the open's error when strerror reads it on the next
    // lines.
    FileHandle in = OpenStream(inPath, "rb");
    if (!in) {
        ReportError(inPath, std::strerror(errno));
        return kExitFailure;
    }
    // The count is taken before growth, so only errors raised while growing can stop the write.
    const int errorsBefore = call.platform.ErrorCount();
    Progress progress("tick");
    CanvasGrowthRun run;
    run.seed = static_cast<std::uint32_t>(*seed);
    run.steps = static_cast<int>(*steps);
    run.ticks = *ticks;
    // Mutants are offered only when --save-mutants was given. Without it the shelf stays unopened
    // and nothing is staged.
    run.mutantPrompt = call.args.Has("--save-mutants");
    run.programFolder = ProgramFolder();
    // Read again whole after a damaged band, the canvas grows again from the file: the mutants of
    // the first round are not its own.
    run.beforeRead = [&shelf] { shelf.Discard(); };
    // Each tick's time comes from UpdateTime with the seed, the tick index from 0 and the canvas's
    // interval, as the help text describes.
    run.timeOfTick = [&call, &seed](std::int64_t tick, std::int32_t interval) {
        return UpdateTime(call, *seed, tick, interval);
    };
    // This reports tick `done` of *ticks to the progress line after each tick.
    run.afterTick = [&progress, &ticks](std::int64_t done) {
        progress.Update(static_cast<long>(done), static_cast<long>(*ticks));
    };
    CanvasFileGrowth growth;
    // Any result other than Grown ends the run before anything is written, and the staged mutants
    // go with the shelf.
    switch (growth.Grow(&window, *canvas, in.get(), run)) {
        case CanvasGrowthResult::Grown:
            break;
        case CanvasGrowthResult::Refused:
            return kExitFailure;  // the reader has shown its message
        case CanvasGrowthResult::NoPicture:
            ReportError(inPath, "the canvas file holds no canvas picture to grow on");
            return kExitFailure;
        case CanvasGrowthResult::PictureDamaged:
            ReportError(inPath, "the canvas picture is damaged");
            return kExitFailure;
    }
    // The input is closed before writing, which matters when OUT is IN itself.
    in.reset();
    // Growth errors do not change Grow's result, so they are caught by the error count.
    if (call.platform.ErrorCount() > errorsBefore) {
        ReportError(outPath, "not written: growing the canvas failed");
        return kExitFailure;
    }
    call.platform.SetSubject(outPath);
    std::vector<std::string> mutants;
    // The canvas is written first. If that fails, the `||` short-circuits so Commit is never
    // called, the shelf's staging folder goes with it, and DIR is left as it was.
    if (WriteCanvasFile(outPath, *canvas, growth.WriteOptions()) != 0 || !shelf.Commit(mutants)) {
        return kExitFailure;
    }
    // The mutant paths are printed only after both the canvas and every mutant were saved, in the
    // order the mutants were offered.
    for (const std::string& mutant : mutants) {
        std::printf("%s\n", mutant.c_str());
    }
    return kExitOk;
}

}  // namespace

// Every option here takes a value, and none is repeatable.
const Command kTickCommand = {
    "tick",
    "grow every live tree of a canvas file",
    "Usage: sylvoseer-cli tick [--seed N] [--steps A] [--ticks K] [--save-mutants DIR] IN.qob\n"
    "                          [--out OUT.qob]\n"
    "Reads the canvas file IN and runs K growth ticks on it, as the desktop program's schedule\n"
    "does: every live tree grows, loop points and ended programs start new trees, new trees may\n"
    "mutate. Then writes the canvas to OUT (default: IN itself), whole or not at all.\n"
    "  --seed N           seed of the random generator, 0 to 4294967295 (default: the time); tick\n"
    "                     i (from 0) is seeded with N + i where the program uses the clock, and\n"
    "                     takes place at second N + i intervals since 1970 (UTC; an interval is\n"
    "                     a day on a daily canvas), which decides the days of the renewal\n"
    "  --steps A          walker steps each tree is asked for per tick, scaled by its growth\n"
    "                     speed (default 200, as the interval update; the daily one uses 300)\n"
    "  --ticks K          number of ticks (default 1)\n"
    "  --save-mutants DIR save each mutant tree that arises as DIR/<parent>-mutant-<n>.ki\n"
    "                     (never over an existing file); their paths are printed, one a line\n"
    "The same seed and input give the same bytes on every run.\n",
    {{"--seed"}, {"--steps"}, {"--ticks"}, {"--save-mutants"}, {"--out"}},
    RunTick,
};
