#include "canvas/SampleGarden.h"

#include <algorithm>
#include <vector>

#include "canvas/GardenCare.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/PlantCopy.h"
#include "canvas/SampleTrees.h"
#include "canvas/TreeParts.h"
#include "engine/MTree.h"
#include "engine/TreeMakers.h"
#include "imaging/MImage.h"
#include "imaging/Random.h"

namespace {

constexpr int kUpdateSteps = 200;  // as an interval update asks
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kUpdatesPerDay = kMinutesPerDay / kGardenInterval;
// Each sample tree's seedlings replace it one for one, so the garden keeps the plants it starts
// with: enough of each to fill the canvas, few enough to be told apart.
constexpr int kSampleCopies = 4;
// The climbers that start on another plant are planted after this many of the first day's
// updates, when the trees planted first have grown something to climb on.
constexpr int kUpdatesBeforeClimbing = kUpdatesPerDay / 4;
// Paint of at least half (a mask below this) is a plant a climber can start on.
constexpr std::uint8_t kPlantBelow = 128;
constexpr int kUpwardHeadings = 61;  // 60..120 degrees: up, leaning either way

int Draw(int below)
{
    return below > 0 ? static_cast<int>(NextRandom() % static_cast<std::uint32_t>(below)) : 0;
}

// The plants in the order they are planted: kSampleCopies of each, taking turns.
std::vector<const MTree*> Copies(const std::vector<MTree>& samples, bool grounded)
{
    std::vector<const MTree*> copies;
    for (int copy = 0; copy < kSampleCopies; ++copy) {
        for (const MTree& sample : samples) {
            if ((sample.Type == MTree::kTypeGrounded) == grounded) {
                copies.push_back(&sample);
            }
        }
    }
    return copies;
}

void Shuffle(std::vector<const MTree*>& trees)
{
    for (std::size_t i = trees.size(); i > 1; --i) {
        std::swap(trees[i - 1], trees[static_cast<std::size_t>(Draw(static_cast<int>(i)))]);
    }
}

// The grounded trees stand on the ground line, each in its own stretch of the width at a place
// the generator picks within the middle half of that stretch, the plants in a shuffled order.
void PlantGroundedTrees(CommandTarget* window, MCanvas& canvas, std::vector<const MTree*> trees)
{
    Shuffle(trees);
    const auto n = static_cast<std::int32_t>(trees.size());
    const std::int32_t w = canvas.treeLayer.width;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t stretch = w / n;
        const std::int32_t x = k * w / n + stretch / 4 + Draw(stretch / 2);
        PlantTreeCopy(window, canvas, *trees[static_cast<std::size_t>(k)], x,
                      canvas.treeLayer.height - 1);
    }
}

// A climber on the ground at a column the generator picks, heading up.
void PlantClimberOnTheGround(CommandTarget* window, MCanvas& canvas, const MTree& climber)
{
    const int slot = PlantTreeCopy(window, canvas, climber, Draw(canvas.treeLayer.width),
                                   canvas.treeLayer.height - 1);
    if (slot > 0) {
        canvas.slots[static_cast<std::size_t>(slot)].Eda.direction =
            90 - kUpwardHeadings / 2 + Draw(kUpwardHeadings);
    }
}

// A climber on a painted pixel the generator picks among all of them (on the ground when there
// is none), heading where PlantTree turns it.
void PlantClimberOnAPlant(CommandTarget* window, MCanvas& canvas, const MTree& climber)
{
    const std::int64_t w = canvas.treeLayer.width;
    const std::int64_t h = canvas.treeLayer.height;
    const std::uint8_t* mask = canvas.coverMask.begin();
    const auto painted = static_cast<int>(
        std::count_if(mask, mask + w * h, [](std::uint8_t m) { return m < kPlantBelow; }));
    if (painted == 0) {
        PlantClimberOnTheGround(window, canvas, climber);
        return;
    }
    int chosen = Draw(painted);
    for (std::int64_t i = 0; i < w * h; ++i) {
        if (mask[i] < kPlantBelow && chosen-- == 0) {
            const auto x = static_cast<std::int32_t>(i % w);
            const auto y = static_cast<std::int32_t>(h - 1 - i / w);  // stored bottom row first
            const int slot = PlantTreeCopy(window, canvas, climber, x, y);
            if (slot > 0) {
                SiteClimber(canvas, canvas.slots[static_cast<std::size_t>(slot)]);
            }
            return;
        }
    }
}

void GrowUpdates(MCanvas& canvas, const SampleGardenPlan& plan, GrowthTickOptions& options,
                 int from, int to)
{
    for (int i = from; i < to; ++i) {
        options.seed = plan.seed + static_cast<std::uint32_t>(i);
        GrowthTick(nullptr, canvas, plan.programFolder, kUpdateSteps, options);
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
    canvas.renewal.SetTended(true);
    canvas.renewal.SetZoom(plan.zoom);
    GrowthTickOptions options;
    options.mutantPrompt = false;
    // The whole garden, its built-in tree included, is the seed's.
    SeedRandom(plan.seed);
    GrowDefaultTree(window, canvas, plan.programFolder, options);
    // Trees and half of the climbers stand on the ground; the other climbers start on the plants
    // once these have grown a little. Where each stands is the seed's.
    const std::vector<MTree> samples = ReadSampleTrees(window, plan.programFolder);
    std::vector<const MTree*> climbers = Copies(samples, false);
    SeedRandom(plan.seed);
    PlantGroundedTrees(window, canvas, Copies(samples, true));
    Shuffle(climbers);
    const std::size_t onTheGround = climbers.size() / 2;
    for (std::size_t k = 0; k < onTheGround; ++k) {
        PlantClimberOnTheGround(window, canvas, *climbers[k]);
    }
    if (plan.planted) {
        plan.planted();
    }
    options.now = plan.now;
    options.changedRows = plan.changedRows;
    GrowUpdates(canvas, plan, options, 0, kUpdatesBeforeClimbing);
    for (std::size_t k = onTheGround; k < climbers.size(); ++k) {
        PlantClimberOnAPlant(window, canvas, *climbers[k]);
    }
    GrowUpdates(canvas, plan, options, kUpdatesBeforeClimbing, kUpdatesPerDay);
    return 0;
}
