// StampPart against the step-by-step reference on 64 x 64 parts turned by a non-trivial angle.
#include <benchmark/benchmark.h>

#include "ProceduralParts.h"
#include "StampPartReference.h"
#include "engine/StampPart.h"
#include "imaging/Random.h"

namespace {

using procedural::PartKind;

// kReference picks the implementation at compile time, so both benchmarks share the same part, the
// same 600 x 500 zero-filled layer and the same mask of 255s.
template <bool kReference>
void BM_Stamp(benchmark::State& state)
{
    // DenseRange gives 0, 1 and 2, cast to PartKind. The label maps Flower and Leaf by name and
    // any other kind to "noisy".
    const auto kind = static_cast<PartKind>(state.range(0));
    const MPartImage part = procedural::MakePart(kind, 64);
    MImage layer;
    layer.SetSizeFilled(600, 500, 0);
    MBytes mask;
    mask.AllocateFilled(600 * 500, 255);
    // The seed fixes the sequence the colour jitter draws from, so runs repeat.
    SeedRandom(7);
    for (auto _ : state) {
        if constexpr (kReference) {
            // At d = 30, e = 73 the reference turns the part by 13 degrees without mirroring.
            // Every iteration blends onto the layer the previous one left.
            reference::StampPartReference(layer, mask, part, 300, 250, 30, 73);
        } else {
            StampPart(layer, mask, part, 300, 250, 30, 73);
        }
        // Keeps the stamp's writes to the layer from being optimised away.
        benchmark::DoNotOptimize(layer.pixels.begin());
    }
    state.SetLabel(kind == PartKind::Flower ? "flower" : kind == PartKind::Leaf ? "leaf" : "noisy");
}

void BM_StampPart(benchmark::State& state)
{
    BM_Stamp<false>(state);
}

void BM_StampPartReference(benchmark::State& state)
{
    BM_Stamp<true>(state);
}

}  // namespace

BENCHMARK(BM_StampPart)->DenseRange(0, 2);
BENCHMARK(BM_StampPartReference)->DenseRange(0, 2);
