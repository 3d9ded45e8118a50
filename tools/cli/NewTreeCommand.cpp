// sylvoseer-cli new-tree: a new canvas with the built-in tree grown on it, as the desktop
// program's new-tree command makes it, written as a canvas file.
#include <memory>

#include "CanvasFiles.h"
#include "CanvasShapeOptions.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "PartsOption.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "engine/TreeMakers.h"
#include "imaging/Random.h"
#include "settings/ProcessValues.h"

namespace {

// 600 x 500 is the size used when --width and --height are absent.
constexpr std::int32_t kDefaultWidth = 600;
constexpr std::int32_t kDefaultHeight = 500;
// This heading is passed to BuildDefaultTree for the built-in tree.
constexpr int kHeading = 90;

// Parses the options, loads the part images into slot 0, builds the built-in tree there, grows it
// through its program and writes the canvas. Every option is checked before any file is touched.
int RunNewTree(const Invocation& call)
{
    if (!call.args.Plain().empty()) {
        return call.Usage("takes no file arguments (the canvas file is named with --out)");
    }
    const auto out = call.args.Value("--out");
    if (!out || out->empty()) {
        return call.Usage("--out FILE.qob is required");
    }
    const std::string outPath = AbsolutePath(*out);
    int exitCode = kExitUsage;
    // All three options are read before any result is checked, so each faulty option reports its
    // own usage error.
    const auto seed = SeedOption(call, &exitCode);
    const auto parts = PartsOption(call, &exitCode);
    const auto shape = CanvasShapeOptions(call, kDefaultWidth, kDefaultHeight, &exitCode);
    if (!seed || !parts || !shape) {
        return exitCode;
    }
    // This command always needs the program folder, because the part library imga/ is read from
    // it.
    if (!UseProgramFolder(call)) {
        return kExitFailure;
    }
    // The clock is pinned only when --seed was given explicitly, as in new-canvas.
    if (call.args.Has("--seed")) {
        // The canvas records when it was made; a seeded run takes its time from the seed.
        call.platform.PinClock(*seed);
    }
    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    // Seeding must come before the tree is built and grown, since both draw from the generator.
    // Otherwise the same seed would not give the same file.
    SeedRandom(static_cast<std::uint32_t>(*seed));
    // The slots are cleared before CreateCanvas, and slot 0 is then filled by hand below.
    canvas->ClearTreeSlots();
    // Picture flag 0, an empty picture and interval 0 give a canvas that updates once a day and
    // has no background.
    canvas->CreateCanvas(&window, shape->width, shape->height, shape->colour, 0, MImage(), 0);
    MTree& tree = canvas->slots[0];
    if (!LoadTreeParts(call, tree, window, *parts)) {
        ReportError(outPath, "not written: the part images could not be loaded");
        return kExitFailure;
    }
    // The tree is planted right of and below the centre. For the default 600 x 500 canvas this is
    // (350, 350).
    BuildDefaultTree(tree, shape->width / 2 + 50, shape->height / 2 + 100, kHeading);
    // The tree is marked with status 1 and counted with SetTreeCount(1) before growing, so
    // GrowNewTree finds one tree in slot 0.
    tree.status = 1;
    canvas->SetTreeCount(1);
    GrowthTickOptions options;
    options.mutantPrompt = false;  // the new tree's loop trees are not offered for saving
    // mutantPrompt is false, so loop trees started during growth are not offered for saving.
    GrowNewTree(&window, *canvas, ProgramFolder(), options);
    call.platform.SetSubject(outPath);
    // WriteCanvasFile returns 0 on success, which maps to kExitOk, and anything else maps to
    // kExitFailure.
    return WriteCanvasFile(outPath, *canvas) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

const Command kNewTreeCommand = {
    "new-tree",
    "make a new canvas with the built-in tree grown on it (.qob)",
    "Usage: sylvoseer-cli new-tree [--program-folder DIR] [--parts F,B,L,E] [--seed N]\n"
    "                              [--width W] [--height H] [--colour 0xBBGGRR] --out FILE.qob\n"
    "Makes a new canvas as the desktop program's new-tree command does: the built-in tree with\n"
    "its part images planted at (W/2 + 50, H/2 + 100) and grown through its whole program (its\n"
    "loop points start new trees), then writes the canvas file. The canvas updates once a day\n"
    "and has no background picture.\n"
    "  --program-folder DIR  the folder holding the part library imga/ (default: the folder of\n"
    "                        this executable)\n"
    "  --parts F,B,L,E       image-info files of the flower, bud, leaf and branch parts,\n"
    "                        relative to the program folder (default: the library's default set)\n"
    "  --seed N              seed of the random generator, 0 to 4294967295; the canvas's\n"
    "                        creation time is then second N since 1970 (UTC), so the file is the\n"
    "                        same on every run (default: the current time)\n"
    "  --width W, --height H canvas size in pixels, 1 to 8192 (default 600 x 500)\n"
    "  --colour 0xBBGGRR     background colour, blue in the high byte (default 0x000000)\n"
    "  --out FILE.qob        the canvas file to write (whole or not at all)\n",
    {{"--program-folder"},
     {"--parts"},
     {"--seed"},
     {"--width"},
     {"--height"},
     {"--colour"},
     {"--out"}},
    RunNewTree,
};
