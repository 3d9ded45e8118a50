// sylvoseer-cli plant: plants copies of a tree file on a canvas file, as clicks in the desktop
// program's map view plant the current tree, and writes the canvas.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "canvas/MCanvas.h"
#include "canvas/PlantCopy.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/Random.h"

namespace {

// A canvas has 100 slots and slot 0 is never planted into.
constexpr std::int64_t kMostRandomPlantings = 99;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// "X,Y": two whole numbers; any values, the planting brings them into the canvas.
std::optional<Point> ParsePoint(const std::string& text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const auto x = ParseInteger(text.substr(0, comma), INT32_MIN, INT32_MAX);
    const auto y = ParseInteger(text.substr(comma + 1), INT32_MIN, INT32_MAX);
    if (!x || !y) {
        return std::nullopt;
    }
    return Point{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
}

// The --at points in order; nothing after a usage error has been reported.
std::optional<std::vector<Point>> AtOptions(const Invocation& call, int* exitCode)
{
    std::vector<Point> points;
    for (const std::string& text : call.args.Values("--at")) {
        const auto point = ParsePoint(text);
        if (!point) {
            *exitCode = call.Usage("--at needs X,Y (two whole numbers), not '" + text + "'");
            return std::nullopt;
        }
        points.push_back(*point);
    }
    return points;
}

// Plants one copy and notes where it went; false once the planting was refused (its message has
// been shown).
bool PlantAt(QuietWindow& window, MCanvas& canvas, const MTree& tree, Point at,
             std::vector<std::string>& planted)
{
    const int slot = PlantTreeCopy(&window, canvas, tree, at.x, at.y);
    if (slot < 0) {
        return false;
    }
    const MTree& copy = canvas.slots[slot];
    planted.push_back("slot " + std::to_string(slot) + " at " + std::to_string(copy.startX) + "," +
                      std::to_string(copy.startY));
    return true;
}

int RunPlant(const Invocation& call)
{
    if (call.args.Plain().size() != 2) {
        return call.Usage("expects a tree file and a canvas file");
    }
    const auto out = call.args.Value("--out");
    if (out && out->empty()) {
        return call.Usage("--out needs a file name");
    }
    const std::string treePath = AbsolutePath(call.args.Plain()[0]);
    const std::string canvasPath = AbsolutePath(call.args.Plain()[1]);
    const std::string outPath = out ? AbsolutePath(*out) : canvasPath;
    int exitCode = kExitUsage;
    const auto seed = SeedOption(call, &exitCode);
    const auto points = AtOptions(call, &exitCode);
    const auto random = NumberOption(call, "--random", 0, kMostRandomPlantings, 0, &exitCode);
    if (!seed || !points || !random) {
        return exitCode;
    }
    if (points->empty() && *random == 0) {
        return call.Usage("nothing to plant: give --at X,Y or --random N");
    }
    if (!InputFileExists(treePath) || !InputFileExists(canvasPath)) {
        return kExitFailure;
    }

    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    SeedRandom(static_cast<std::uint32_t>(*seed));
    call.platform.SetSubject(canvasPath);
    if (ReadCanvasFile(canvasPath, *canvas) != 0) {
        return kExitFailure;
    }
    if (canvas->canvasExists != 1) {
        ReportError(canvasPath, "the canvas file holds no canvas picture to plant on");
        return kExitFailure;
    }
    // Read once, as the program's plant button reads the current tree: every copy is alike.
    call.platform.SetSubject(treePath);
    MTree tree;
    if (LoadKi(tree, nullptr, treePath) != 0) {
        ReportError(outPath, "not written: the tree file could not be read");
        return kExitFailure;
    }
    call.platform.SetSubject(outPath);
    std::vector<std::string> planted;
    bool allPlanted = true;
    for (const Point& at : *points) {
        allPlanted = allPlanted && PlantAt(window, *canvas, tree, at, planted);
    }
    for (std::int64_t n = 0; allPlanted && n < *random; ++n) {
        // Drawn as the plantings go, after the heading draws of the trees planted before.
        const std::int32_t x = NextRandom() % canvas->treeLayer.width;
        const std::int32_t y = NextRandom() % canvas->treeLayer.height;
        allPlanted = PlantAt(window, *canvas, tree, {x, y}, planted);
    }
    if (!allPlanted) {
        ReportError(outPath, "not written: not every tree could be planted");
        return kExitFailure;
    }
    if (WriteCanvasFile(outPath, *canvas) != 0) {
        return kExitFailure;
    }
    for (const std::string& line : planted) {
        std::printf("%s\n", line.c_str());
    }
    return kExitOk;
}

}  // namespace

const Command kPlantCommand = {
    "plant",
    "plant copies of a tree file on a canvas file",
    "Usage: sylvoseer-cli plant TREE.ki CANVAS.qob [--at X,Y]... [--random N] [--seed N]\n"
    "                           [--out OUT.qob]\n"
    "Reads the tree file once and plants a copy of it at each point, as a click in the desktop\n"
    "program's map view plants the current tree: the copy takes the lowest free slot from 1 up,\n"
    "starts its program again and grows from the next tick. A point outside the canvas is\n"
    "brought into it (by whole widths and heights); a grounded tree is planted on the bottom row\n"
    "of its column. Prints 'slot K at X,Y' for each tree planted. Then writes the canvas to OUT\n"
    "(default: CANVAS itself), whole or not at all: when the canvas has no free slot for every\n"
    "tree, nothing is written.\n"
    "  --at X,Y     a point of the canvas, X from the left, Y from the top; may be repeated\n"
    "  --random N   also N points (0 to 99) drawn with the random generator, after the --at ones\n"
    "  --seed N     seed of the random generator, 0 to 4294967295 (default: the time); it draws\n"
    "               the random points, the headings of free trees and the jitter of the tree\n"
    "               file's lengths\n",
    {{"--at", true, true}, {"--random"}, {"--seed"}, {"--out"}},
    RunPlant,
};
