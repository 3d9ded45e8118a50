// Growth of the built-in tree from its start to the end of its program on a 600 x 500 tree layer
// (one 5000-step call, as a new canvas grows it), with flower and leaf parts of 64 x 64 pixels.
#include <benchmark/benchmark.h>

#include "ProceduralParts.h"
#include "engine/GrowTree.h"
#include "engine/MTree.h"
#include "engine/TreeMakers.h"
#include "imaging/Random.h"

namespace {

using procedural::PartKind;

void BM_GrowDefaultTree(benchmark::State& state)
{
    const MPartImage flower = procedural::MakePart(PartKind::Flower, 64);
    const MPartImage leaf = procedural::MakePart(PartKind::Leaf, 64);
    MImage layer;
    layer.SetSizeFilled(600, 500, 0);
    MBytes mask;
    mask.AllocateFilled(600 * 500, 255);
    MTree tree;
    tree.CopyPartImages(flower, flower, leaf, leaf);
    SpawnRecord spawn;
    for (auto _ : state) {
        state.PauseTiming();
        SeedRandom(1);
        BuildDefaultTree(tree, 350, 350, 90);
        state.ResumeTiming();
        const int result = GrowTree(tree, layer, mask, 5000, spawn);
        benchmark::DoNotOptimize(result);
    }
}

}  // namespace

BENCHMARK(BM_GrowDefaultTree)->Unit(benchmark::kMicrosecond);
