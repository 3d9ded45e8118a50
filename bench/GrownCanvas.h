#pragma once
// A canvas of the given size with 100 live trees, as a garden grows one: the default tree planted
// in the middle of a new canvas and grown at once, then ticked (each tick with its own seed) until
// 99 slots hold live trees; a spread copy of the first live tree takes the last slot. Shared by
// the benchmarks that need a dense, realistic canvas. The young canvas it starts from, one tree on
// an empty ground, is the sparse one.
#include <algorithm>
#include <memory>
#include <string>

#include "backends/headless/HeadlessPlatform.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/TreeParts.h"
#include "engine/Mutation.h"
#include "engine/TreeMakers.h"
#include "parts/PartLibrary.h"

namespace garden {

constexpr int kMaxTicks = 500;
constexpr int kLiveByTicks = MCanvas::kTreeSlots - 1;

inline GrowthTickOptions Quiet(std::uint32_t seed)
{
    GrowthTickOptions options;
    options.mutantPrompt = false;
    options.seed = seed;
    return options;
}

// Every free slot gets a spread copy of the first live tree, due in the next tick.
inline void FillFreeSlots(MCanvas& canvas)
{
    const auto live = std::find_if(canvas.slots.begin(), canvas.slots.end(),
                                   [](const MTree& tree) { return tree.status != 0; });
    if (live == canvas.slots.end()) {
        return;
    }
    const MutationContext quiet{nullptr, canvas.slots, false, nullptr};
    for (MTree& slot : canvas.slots) {
        if (slot.status == 0) {
            MakeSpreadTree(slot, *live, canvas.treeLayer.width, canvas.treeLayer.height);
            InheritAndMutate(quiet, *live, slot);
            slot.status = 1;
            canvas.IncrementTreeCount();
        }
    }
}

// A new canvas with the default tree planted in the middle and grown at once: the young, sparse
// canvas a garden starts from.
inline std::unique_ptr<MCanvas> PlantedCanvas(int width, int height)
{
    static HeadlessPlatform platform;
    platform.Install();
    auto canvas = std::make_unique<MCanvas>();
    canvas->CreateCanvas(nullptr, width, height, 0x00304050, 0, MImage{}, 60);
    const std::string programFolder = std::string(SYLVOSEER_SOURCE_DIR) + "/data/";
    MTree& first = canvas->slots[0];
    LoadPartsFromInfo(first, nullptr, {1, 1, 1, 1}, programFolder, kDefaultPartInfoFiles);
    BuildDefaultTree(first, width / 2 + 50, height / 2 + 100, 90);
    // With its own rates the default tree's line dies out (two loop points, each taken with a
    // chance of 30 percent): here every loop point is taken and every ended tree spreads. A tick
    // never fills the last slot (a loop tree needs room for all the points of its parent, and an
    // ended tree does not spread into its own slot).
    first.LoopRate = 100;
    first.SpreadRate = 100;
    first.SpreadNumRate = 4;
    first.status = 1;
    canvas->SetTreeCount(1);
    GrowNewTree(nullptr, *canvas, "", Quiet(1));
    return canvas;
}

inline std::unique_ptr<MCanvas> GrownCanvas(int width, int height)
{
    auto canvas = PlantedCanvas(width, height);
    for (std::uint32_t tick = 1; tick <= kMaxTicks && canvas->treeCount < kLiveByTicks; ++tick) {
        GrowthTick(nullptr, *canvas, "", 200, Quiet(tick));
    }
    FillFreeSlots(*canvas);
    return canvas;
}

}  // namespace garden
