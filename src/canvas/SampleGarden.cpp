#include "canvas/SampleGarden.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/PlantCopy.h"
#include "canvas/TreeParts.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "engine/TreeMakers.h"
#include "imaging/FileHandle.h"
#include "imaging/MImage.h"

namespace {

constexpr int kUpdateSteps = 200;  // as an interval update asks
constexpr int kMinutesPerDay = 24 * 60;
// Each sample tree's seedlings replace it one for one, so the garden keeps the plants it starts
// with: enough of each to fill the canvas, few enough to be told apart.
constexpr int kSampleCopies = 4;

// The tree files of the program folder's "trees", sorted by name.
std::vector<std::string> SampleTreeFiles(const std::string& programFolder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(programFolder) / "trees", error)) {
        if (entry.path().extension() == ".ki") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// kSampleCopies copies of every sample tree, the plants taking turns, evenly spaced across the
// canvas on four rows (grounded trees stand on the bottom row whatever the row).
void PlantSampleTrees(CommandTarget* window, MCanvas& canvas, const std::string& programFolder)
{
    std::vector<MTree> samples;
    for (const std::string& path : SampleTreeFiles(programFolder)) {
        // Read without becoming the current tree: slot 0 stays the built-in tree.
        MTree sample;
        const FileHandle file = OpenFileToRead(path);
        if (file && ReadKiRecord(sample, window, file.get()) == 0) {
            samples.push_back(std::move(sample));
        }
    }
    const int n = static_cast<int>(samples.size()) * kSampleCopies;
    for (int k = 0; k < n; ++k) {
        const int x = canvas.treeLayer.width * (2 * k + 1) / (2 * n);
        const int y = canvas.treeLayer.height * (1 + k % 4) / 5;
        PlantTreeCopy(window, canvas, samples[static_cast<std::size_t>(k) % samples.size()], x, y);
    }
}

}  // namespace

int GrowDefaultTree(CommandTarget* window, MCanvas& canvas, const std::string& programFolder,
                    const GrowthTickOptions& options)
{
    MTree& tree = canvas.slots[0];
    LoadPartsFromInfo(tree, window, {1, 1, 1, 1}, programFolder,
                      {"imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
                       "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"});
    BuildDefaultTree(tree, canvas.treeLayer.width / 2 + 50, canvas.treeLayer.height / 2 + 100, 90);
    tree.status = 1;
    canvas.SetTreeCount(1);
    GrowNewTree(window, canvas, programFolder, options);
    return 0;
}

int MakeSampleGarden(CommandTarget* window, MCanvas& canvas, const SampleGardenPlan& plan)
{
    const MImage none;
    const bool tiled = plan.picture != nullptr;
    canvas.CreateCanvas(nullptr, plan.width, plan.height, plan.colour, tiled ? 1 : 0,
                        tiled ? *plan.picture : none, kGardenInterval);
    canvas.lastDailyUpdate = plan.now;
    canvas.renewal.SetHalfLife(kGardenRenewalDays);
    GrowthTickOptions options;
    options.mutantPrompt = false;
    GrowDefaultTree(window, canvas, plan.programFolder, options);
    PlantSampleTrees(window, canvas, plan.programFolder);
    options.now = plan.now;
    for (int i = 0; i < kMinutesPerDay / kGardenInterval; ++i) {
        options.seed = plan.seed + static_cast<std::uint32_t>(i);
        GrowthTick(nullptr, canvas, plan.programFolder, kUpdateSteps, options);
    }
    return 0;
}
