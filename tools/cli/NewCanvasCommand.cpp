// sylvoseer-cli new-canvas: an empty canvas, as the desktop program's new-canvas dialog makes one,
// or the garden its first start makes, written as a canvas file.
#include <memory>

#include "CanvasFiles.h"
#include "CanvasShapeOptions.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "canvas/MCanvas.h"
#include "canvas/SampleGarden.h"
#include "imaging/PictureFile.h"
#include "settings/ProcessValues.h"

namespace {

// The size the dialog proposes with fresh settings, and its bounds of the update interval. A
// garden is made at a common desktop's size.
constexpr std::int32_t kDefaultWidth = 600;
constexpr std::int32_t kDefaultHeight = 400;
constexpr std::int32_t kGardenWidth = 1920;
constexpr std::int32_t kGardenHeight = 1080;
// 1440 minutes is one day, the top of the --interval range. A value of 0 means once a day.
constexpr std::int64_t kLongestInterval = 1440;

// Whether --garden is combined with an option that a garden fixes; reports it.
bool GardenConflict(const Invocation& call, int* exitCode)
{
    // Only --interval is refused with --garden. Size, colour, renewal and zoom are still read,
    // with garden defaults in place of the dialog's.
    if (call.args.Has("--garden") && call.args.Has("--interval")) {
        *exitCode = call.Usage("--garden updates every 30 minutes; --interval does not apply");
        // *exitCode now holds Usage's result, which the caller returns as is.
        return true;
    }
    return false;
}

// Checks the plain arguments and --out, --background and --garden first, then reads every numeric
// option, and only then touches files. So a usage error is reported before any picture is opened
// or any file is written.
int RunNewCanvas(const Invocation& call)
{
    if (!call.args.Plain().empty()) {
        return call.Usage("takes no file arguments (the canvas file is named with --out)");
    }
    const auto out = call.args.Value("--out");
    // An empty --out value counts as missing.
    if (!out || out->empty()) {
        return call.Usage("--out FILE.qob is required");
    }
    const auto background = call.args.Value("--background");
    // An absent --background means a solid colour, but an empty value is refused.
    if (background && background->empty()) {
        return call.Usage("--background needs a picture file");
    }
    const bool garden = call.args.Has("--garden");
    const std::string outPath = AbsolutePath(*out);
    // Starts as a usage exit, so a parser that fails without setting the code still ends the run
    // with a usage code.
    int exitCode = kExitUsage;
    if (GardenConflict(call, &exitCode)) {
        return exitCode;
    }
    // All five options are read before any is checked, so each faulty one reports itself. The exit
    // code is whatever the last failing parser left.
    const auto seed = SeedOption(call, &exitCode);
    const auto shape =
        garden ? CanvasShapeOptions(call, kGardenWidth, kGardenHeight, &exitCode, kGardenColour)
               : CanvasShapeOptions(call, kDefaultWidth, kDefaultHeight, &exitCode);
    const auto interval = NumberOption(call, "--interval", 0, kLongestInterval, 0, &exitCode);
    // Without --renew, a plain canvas gets 0, which means renewal never happens, while a garden
    // gets its own renewal days.
    const auto renew = NumberOption(call, "--renew", 0, RenewalField::kLongestHalfLife,
                                    garden ? kGardenRenewalDays : 0, &exitCode);
    const auto zoom = NumberOption(call, "--zoom", 1, RenewalField::kLargestZoom, 1, &exitCode);
    if (!seed || !shape || !interval || !renew || !zoom) {
        return exitCode;
    }
    // Only a garden needs the program folder, because its sample trees are read from trees/ there.
    // A folder it cannot use is a failure, not a usage error.
    if (garden && !UseProgramFolder(call)) {
        return kExitFailure;
    }
    // This stays empty without --background, and CreateCanvas then receives it with the picture
    // flag 0.
    MImage picture;
    if (background) {
        const std::string picturePath = AbsolutePath(*background);
        // The subject is set to the picture before opening it, so the reader's own messages name
        // the picture rather than the output.
        call.platform.SetSubject(picturePath);
        if (!InputFileExists(picturePath) || OpenPicture(nullptr, picturePath, picture) != 0) {
            ReportError(outPath, "not written: the background picture could not be read");
            return kExitFailure;
        }
    }
    // The clock is pinned only when --seed was given, so an unseeded run records the real time
    // even though *seed holds a value.
    if (call.args.Has("--seed")) {
        // The canvas records when it was made; a seeded run takes its time from the seed.
        call.platform.PinClock(*seed);
    }
    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    if (garden) {
        SampleGardenPlan plan;
        plan.width = shape->width;
        plan.height = shape->height;
        // This points at the local picture, which outlives the MakeSampleGarden call below.
        plan.picture = background ? &picture : nullptr;
        plan.colour = shape->colour;
        plan.programFolder = ProgramFolder();
        plan.seed = static_cast<std::uint32_t>(*seed);
        // This is read after PinClock, so a seeded garden gets the same "now" on every run.
        plan.now = call.platform.LocalNow();
        // MakeSampleGarden returns nothing, so a tree that failed to load shows only as a rise in
        // the error count.
        const int errorsBefore = call.platform.ErrorCount();
        MakeSampleGarden(&window, *canvas, plan);
        if (call.platform.ErrorCount() > errorsBefore) {
            ReportError(outPath, "not written: the garden's trees could not be read");
            return kExitFailure;
        }
    } else {
        // The garden branch ignores *interval, while here it is passed as minutes between updates,
        // with 0 meaning once a day.
        canvas->CreateCanvas(&window, shape->width, shape->height, shape->colour,
                             background ? 1 : 0, picture, static_cast<std::int32_t>(*interval));
        canvas->SetTreeCount(0);
    }
    // Renewal and zoom are set after either branch, so they also override whatever the garden set
    // up.
    canvas->renewal.SetHalfLife(static_cast<std::int32_t>(*renew));
    canvas->renewal.SetZoom(static_cast<std::int32_t>(*zoom));
    // The subject is switched to the output before writing, so write errors name the canvas file.
    call.platform.SetSubject(outPath);
    return WriteCanvasFile(outPath, *canvas) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

// --garden is used only through Has, as a flag, and it is the one entry marked false.
const Command kNewCanvasCommand = {
    "new-canvas",
    "make a new empty canvas, or a garden of the sample trees (.qob)",
    "Usage: sylvoseer-cli new-canvas [--width W] [--height H] [--colour C] [--background PICTURE]\n"
    "                                [--interval MIN] [--renew DAYS] [--zoom S] [--garden]\n"
    "                                [--program-folder DIR] [--seed N] --out CANVAS.qob\n"
    "Makes an empty canvas as the desktop program's new-canvas dialog does: no trees, the\n"
    "elapsed clock at 0:00:00, the background a solid colour or a picture tiled from the top-left\n"
    "corner. Plant trees on it with 'plant'.\n"
    "  --width W, --height H   canvas size in pixels, 1 to 8192 (default 600 x 400; a garden\n"
    "                          1920 x 1080)\n"
    "  --colour C              background colour 0xBBGGRR, blue in the high byte (default\n"
    "                          0x000000; a garden 0xE3EEF3, a soft ivory)\n"
    "  --background PICTURE    a PNG, BMP or JPEG picture tiled as the background instead of the\n"
    "                          colour; the canvas file keeps its path\n"
    "  --interval MIN          minutes between growth updates, 0 to 1440; 0 = once a day\n"
    "                          (default 0)\n"
    "  --renew DAYS            renewal: once per day of growth old paint moves on: it stays\n"
    "                          vivid for most of its life and is half gone after DAYS days, gone\n"
    "                          within three more, 1 to 365; 0 = never (default 0; a garden 40)\n"
    "  --zoom S                the wallpaper shows each canvas pixel as an S x S block, 1 to 8:\n"
    "                          a canvas of the logical size for a screen at S x 100 % (default 1)\n"
    "  --garden                the garden the desktop program's first start makes: the built-in\n"
    "                          tree grown, four copies of every sample tree of the program\n"
    "                          folder's trees/ planted as in a garden (trees on the ground line,\n"
    "                          climbers on the ground or on a plant, where the seed puts them),\n"
    "                          tended (a mutant's seedlings take back their plant's own colours),\n"
    "                          updates every 30 minutes, renewal on, and its first day of updates\n"
    "                          already grown\n"
    "  --program-folder DIR    with --garden, the folder holding imga/ and trees/ (default: the\n"
    "                          folder the desktop program uses)\n"
    "  --seed N                the canvas's creation time is second N since 1970 (UTC), and a\n"
    "                          garden's first day of updates is seeded from N, so the file is the\n"
    "                          same on every run (default: the current time)\n"
    "  --out CANVAS.qob        the canvas file to write (whole or not at all)\n",
    {{"--width"},
     {"--height"},
     {"--colour"},
     {"--background"},
     {"--interval"},
     {"--renew"},
     {"--zoom"},
     {"--garden", false},
     {"--program-folder"},
     {"--seed"},
     {"--out"}},
    RunNewCanvas,
};
