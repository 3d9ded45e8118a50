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

// The mask byte under (x, y), y counted from the top; the planes are stored bottom row first.
std::uint8_t MaskAt(const MCanvas& canvas, std::int64_t x, std::int64_t y)
{
    const std::int64_t w = canvas.treeLayer.width;
    return canvas.coverMask.begin()[(canvas.treeLayer.height - 1 - y) * w + x];
}

// The climber falls straight down from its start until it lands on a plant or on the bottom
// row; a heading that points down is mirrored to point up, unless it landed on a plant (where it
// may hang).
void Land(const MCanvas& canvas, MTree& tree)
{
    const std::int64_t h = canvas.treeLayer.height;
    std::int64_t y = tree.startY;
    while (y < h - 1 && MaskAt(canvas, tree.startX, y) >= kPlantBelow) {
        ++y;
    }
    const bool onAPlant = MaskAt(canvas, tree.startX, y) < kPlantBelow;
    tree.startY = static_cast<std::int32_t>(y);
    tree.Eda.y = tree.startY;
    if (!onAPlant && tree.Eda.direction > kHalfTurn && tree.Eda.direction < kFullTurn) {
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
    const std::int64_t w = canvas.treeLayer.width;
    const std::int64_t h = canvas.treeLayer.height;
    if (tree.Type == MTree::kTypeGrounded || tree.startX < 0 || tree.startX >= w ||
        tree.startY < 0 || tree.startY >= h ||
        MaskAt(canvas, tree.startX, tree.startY) < kPlantBelow) {
        return;
    }
    Land(canvas, tree);
}
