// sylvoseer-cli new-canvas: an empty canvas, as the desktop program's new-canvas dialog makes one,
// written as a canvas file.
#include <memory>

#include "CanvasFiles.h"
#include "CanvasShapeOptions.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "canvas/MCanvas.h"
#include "imaging/PictureFile.h"

namespace {

// The size the dialog proposes with fresh settings, and its bounds of the update interval.
constexpr std::int32_t kDefaultWidth = 600;
constexpr std::int32_t kDefaultHeight = 400;
constexpr std::int64_t kLongestInterval = 1440;

int RunNewCanvas(const Invocation& call)
{
    if (!call.args.Plain().empty()) {
        return call.Usage("takes no file arguments (the canvas file is named with --out)");
    }
    const auto out = call.args.Value("--out");
    if (!out || out->empty()) {
        return call.Usage("--out FILE.qob is required");
    }
    const auto background = call.args.Value("--background");
    if (background && background->empty()) {
        return call.Usage("--background needs a picture file");
    }
    const std::string outPath = AbsolutePath(*out);
    int exitCode = kExitUsage;
    const auto seed = SeedOption(call, &exitCode);
    const auto shape = CanvasShapeOptions(call, kDefaultWidth, kDefaultHeight, &exitCode);
    const auto interval = NumberOption(call, "--interval", 0, kLongestInterval, 0, &exitCode);
    if (!seed || !shape || !interval) {
        return exitCode;
    }
    MImage picture;
    if (background) {
        const std::string picturePath = AbsolutePath(*background);
        call.platform.SetSubject(picturePath);
        if (!InputFileExists(picturePath) || OpenPicture(nullptr, picturePath, picture) != 0) {
            ReportError(outPath, "not written: the background picture could not be read");
            return kExitFailure;
        }
    }
    if (call.args.Has("--seed")) {
        // The canvas records when it was made; a seeded run takes its time from the seed.
        call.platform.PinClock(*seed);
    }
    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    canvas->CreateCanvas(&window, shape->width, shape->height, shape->colour, background ? 1 : 0,
                         picture, static_cast<std::int32_t>(*interval));
    canvas->SetTreeCount(0);
    call.platform.SetSubject(outPath);
    return WriteCanvasFile(outPath, *canvas) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

const Command kNewCanvasCommand = {
    "new-canvas",
    "make a new empty canvas (.qob)",
    "Usage: sylvoseer-cli new-canvas [--width W] [--height H] [--colour C] [--background PICTURE]\n"
    "                                [--interval MIN] [--seed N] --out CANVAS.qob\n"
    "Makes an empty canvas as the desktop program's new-canvas dialog does: no trees, the\n"
    "elapsed clock at 0:00:00, the background a solid colour or a picture tiled from the top-left\n"
    "corner. Plant trees on it with 'plant'.\n"
    "  --width W, --height H   canvas size in pixels, 1 to 8192 (default 600 x 400)\n"
    "  --colour C              background colour 0xBBGGRR, blue in the high byte (default\n"
    "                          0x000000)\n"
    "  --background PICTURE    a PNG, BMP or JPEG picture tiled as the background instead of the\n"
    "                          colour; the canvas file keeps its path\n"
    "  --interval MIN          minutes between growth updates, 0 to 1440; 0 = once a day\n"
    "                          (default 0)\n"
    "  --seed N                the canvas's creation time is second N since 1970 (UTC), so the\n"
    "                          file is the same on every run (default: the current time)\n"
    "  --out CANVAS.qob        the canvas file to write (whole or not at all)\n",
    {{"--width"},
     {"--height"},
     {"--colour"},
     {"--background"},
     {"--interval"},
     {"--seed"},
     {"--out"}},
    RunNewCanvas,
};
