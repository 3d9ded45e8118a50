#include "canvas/GardenCare.h"

#include "canvas/MCanvas.h"
#include "canvas/SampleTrees.h"
#include "engine/MTree.h"

namespace {

// Paint of at least half (a mask below this) under a climber's start is a plant to climb on.
constexpr std::uint8_t kPlantBelow = 128;
constexpr int kHalfTurn = 180;
constexpr int kFullTurn = 360;

void TakePlantsOwnParts(CommandTarget* window, MTree& seedling)
{
    for (const MTree& sample : ReadSampleTrees(window, "")) {
        if (sample.name != seedling.name) {
            continue;
        }
        const MPartImage none;
        const auto imageOf = [&](PartSlot slot) -> const MPartImage& {
            const MPartImage* image = sample.SlotImage(slot);
            return image != nullptr ? *image : none;
        };
        seedling.CopyPartImages(imageOf(PartSlot::Hana), imageOf(PartSlot::Tsubomi),
                                imageOf(PartSlot::Happa), imageOf(PartSlot::Eda));
        seedling.HeniFlag = 0;
        return;
    }
}

bool StartsOnAPlant(const MCanvas& canvas, const MTree& tree)
{
    const std::int64_t w = canvas.treeLayer.width;
    const std::int64_t h = canvas.treeLayer.height;
    if (tree.startX < 0 || tree.startX >= w || tree.startY < 0 || tree.startY >= h) {
        return false;
    }
    const std::int64_t memoryRow = h - 1 - tree.startY;
    return canvas.coverMask.begin()[memoryRow * w + tree.startX] < kPlantBelow;
}

// The climber moves straight down to the bottom row; a heading that points down is mirrored to
// point up.
void StandOnTheGround(const MCanvas& canvas, MTree& tree)
{
    tree.startY = canvas.treeLayer.height - 1;
    tree.Eda.y = tree.startY;
    if (tree.Eda.direction > kHalfTurn && tree.Eda.direction < kFullTurn) {
        tree.Eda.direction = kFullTurn - tree.Eda.direction;
    }
}

}  // namespace

void TendSeedling(CommandTarget* window, const MCanvas& canvas, const MTree& parent,
                  MTree& seedling)
{
    if (parent.HeniFlag != 0) {
        TakePlantsOwnParts(window, seedling);
    }
    SiteClimber(canvas, seedling);
}

void SiteClimber(const MCanvas& canvas, MTree& tree)
{
    if (tree.Type != MTree::kTypeGrounded && !StartsOnAPlant(canvas, tree)) {
        StandOnTheGround(canvas, tree);
    }
}
