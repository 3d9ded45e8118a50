// sylvoseer-cli default-tree: the built-in tree with its part images, as a tree file.
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "PartsOption.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "engine/TreeMakers.h"
#include "imaging/Random.h"

namespace {

// Where the built-in tree is planted and the way it heads (up).
constexpr int kStartX = 350;
// Only the start point and heading vary between planting spots; the help text repeats these
// values, so it must change with them.
constexpr int kStartY = 350;
constexpr int kHeading = 90;

int RunDefaultTree(const Invocation& call)
{
    if (!call.args.Plain().empty()) {
        return call.Usage("takes no file arguments (the tree file is named with --out)");
    }
    const auto out = call.args.Value("--out");
    if (!out || out->empty()) {
        return call.Usage("--out FILE.ki is required");
    }
    const std::string outPath = AbsolutePath(*out);
    // Both options are parsed before either result is checked, so a bad --seed does not keep
    // --parts from being examined. This starts as the usage status and is only returned when one
    // of them came back empty.
    int exitCode = kExitUsage;
    const auto seed = SeedOption(call, &exitCode);
    const auto parts = PartsOption(call, &exitCode);
    if (!seed || !parts) {
        return exitCode;
    }
    // This must come before the parts are loaded, because --parts names files relative to the
    // program folder, and this call makes that folder the current directory.
    if (!UseProgramFolder(call)) {
        return kExitFailure;
    }
    // The window is handed to the part loading and to the save; any command either sends it is
    // dropped.
    QuietWindow window;
    MTree tree;
    if (!LoadTreeParts(call, tree, window, *parts)) {
        ReportError(outPath, "not written: the part images could not be loaded");
        return kExitFailure;
    }
    // The generator is seeded right before the build, so anything drawn earlier during part
    // loading does not shift the tree. The --seed range 0 .. 4294967295 fits the cast exactly. A
    // time-based seed keeps only its low 32 bits.
    SeedRandom(static_cast<std::uint32_t>(*seed));
    BuildDefaultTree(tree, kStartX, kStartY, kHeading);
    // Status 1 is one of the two values (1 and 2) that the canvas summary treats as an occupied
    // tree slot.
    tree.status = 1;
    // The subject moves to the output file just before the save, as convert and export also do
    // before writing.
    call.platform.SetSubject(outPath);
    return SaveKi(tree, &window, outPath) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

// The entry gives the command's name, its one-line summary, its full help, the options it accepts,
// and its runner.
const Command kDefaultTreeCommand = {
    "default-tree",
    "write the built-in tree as a tree file (.ki)",
    "Usage: sylvoseer-cli default-tree [--program-folder DIR] [--parts F,B,L,E] [--seed N]\n"
    "                                  --out FILE.ki\n"
    "Builds the program's built-in tree, planted at (350, 350) heading up, with its four part\n"
    "images, and writes it as a tree file.\n"
    "  --program-folder DIR  the folder holding the part library imga/ (default: the folder of\n"
    "                        this executable)\n"
    "  --parts F,B,L,E       image-info files of the flower, bud, leaf and branch parts,\n"
    "                        relative to the program folder (default: the library's default set)\n"
    "  --seed N              seed of the random generator, 0 to 4294967295 (default: the time)\n"
    "  --out FILE.ki         the tree file to write (whole or not at all)\n"
    "The same seed and parts give the same bytes on every run.\n",
    {{"--program-folder"}, {"--parts"}, {"--seed"}, {"--out"}},
    RunDefaultTree,
};
