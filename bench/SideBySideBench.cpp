// The project's code beside its yardstick, interleaved in one process so that both sides see the
// same machine load: each iteration runs one side, then the other, and the median of the
// per-iteration CPU-time ratios (project / yardstick, below 1 is faster) is reported.
//   - saving and loading a canvas file (fresh, and untouched with its bands kept) against a bare
//     libpng encode and decode of the same RGBA plane at libpng's defaults;
//   - composing the canvas against a copy of the same bytes;
//   - StampPart against the literal reference stamp, on every part of the shipped library and on
//     64 x 64 parts, and on library parts met for the first time (nothing kept from earlier
//     stamps).
// CPU time is the process's (all threads), so work spread over both cores counts in full.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BarePng.h"
#include "GrownCanvas.h"
#include "ProceduralParts.h"
#include "StampPartReference.h"
#include "canvas/CanvasFile.h"
#include "engine/StampPart.h"
#include "imaging/ChangedRows.h"
#include "imaging/FileHandle.h"
#include "imaging/PngBandStream.h"
#include "imaging/Random.h"

namespace {

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `ours` then `yardstick` once per iteration; the iteration time is ours.
template <class Ours, class Yardstick>
void Interleave(benchmark::State& state, Ours ours, Yardstick yardstick)
{
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = CpuNow();
        ours();
        const double t1 = CpuNow();
        yardstick();
        const double t2 = CpuNow();
        state.SetIterationTime(t1 - t0);
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}

// A grown garden, or with `young` the canvas of one tree it starts from, kept per size.
const MCanvas& Garden(int w, int h, bool young = false)
{
    static std::unique_ptr<MCanvas> canvases[2][2];
    auto& canvas = canvases[young ? 1 : 0][w > 1920 ? 1 : 0];
    if (!canvas) {
        canvas = young ? garden::PlantedCanvas(w, h) : garden::GrownCanvas(w, h);
    }
    return *canvas;
}

// Canvas file saved and loaded again. With kept bands, the canvas saved is the one just loaded
// and nothing changed in between (an untouched canvas); without, every band is compressed. The
// canvas is a grown garden, or with `young` one tree on an empty ground.
void BM_SaveLoadVsBareLibpng(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const bool keptBands = state.range(2) == 1;
    const bool young = state.range(3) == 1;
    const MCanvas& source = Garden(w, h, young);
    FileHandle file(std::tmpfile());
    FileHandle bare(std::tmpfile());
    auto canvas = std::make_unique<MCanvas>();
    PngBandCache bands;
    ChangedRows unchanged;
    CanvasFileOptions options;
    options.background = BackgroundPlane::Skip;
    if (keptBands) {
        options.bands = &bands;
        options.changedRows = &unchanged;
        WriteCanvas(nullptr, source, file.get());
        std::rewind(file.get());
        Load_QOB(nullptr, *canvas, file.get(), options);
        unchanged.Reset(h);
    }
    const MCanvas& saved = keptBands ? *canvas : source;
    std::vector<png_byte> plane = barepng::RgbaPlane(source);
    std::vector<png_byte> decoded(plane.size());
    long size = 0;
    Interleave(
        state,
        [&] {
            std::rewind(file.get());
            WriteCanvas(nullptr, saved, file.get(), options);
            std::fflush(file.get());
            size = std::ftell(file.get());
            std::rewind(file.get());
            Load_QOB(nullptr, *canvas, file.get(), options);
        },
        [&] { barepng::BarePngRoundTrip(bare.get(), w, h, plane, decoded); });
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetLabel(std::string(young ? "young, " : "grown, ") +
                   (keptBands ? "untouched, kept bands" : "every band compressed"));
}

void BM_ComposeVsCopy(benchmark::State& state)
{
    const MCanvas& canvas =
        Garden(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    MImage out;
    canvas.ComposeCanvas(out);
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(out.pixels.length));
    Interleave(
        state,
        [&] {
            canvas.ComposeCanvas(out);
            benchmark::DoNotOptimize(out.pixels.begin());
        },
        [&] {
            std::memcpy(copy.data(), canvas.treeLayer.pixels.begin(), copy.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
}

std::vector<std::string> LibraryInfoFiles()
{
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SYLVOSEER_SOURCE_DIR) + "/data/imga")) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

MPartImage LibraryPart(const std::string& infoName)
{
    static HeadlessPlatform platform;
    platform.Install();
    MPartImage part;
    LoadPartImagesFromInfo(nullptr, std::string(SYLVOSEER_SOURCE_DIR) + "/data",
                           {"imga/" + infoName, "", "", ""}, {&part, nullptr, nullptr, nullptr});
    return part;
}

// Whether a part's content stays the same between rounds (as a tree's parts do: StampPart keeps
// what it sampled at each turn) or changes by one byte each round, so that every stamp samples the
// part afresh.
enum class PartContent { Kept, ChangedEachRound };

// Stamps at a turned angle, mirrored and not, as a growing tree does.
void StampVsReference(benchmark::State& state, const MPartImage& source,
                      PartContent content = PartContent::Kept)
{
    MPartImage part;
    part.CopyFrom(source);
    MImage layer;
    layer.SetSizeFilled(600, 500, 0);
    MBytes mask;
    mask.AllocateFilled(600 * 500, 255);
    int turn = 0;
    Interleave(
        state,
        [&] {
            if (content == PartContent::ChangedEachRound) {
                part.image.pixels.data[0] =
                    static_cast<std::uint8_t>(source.image.pixels.data[0] ^ (turn + 1));
            }
            SeedRandom(7);
            for (int k = 0; k < 20; ++k) {
                StampPart(layer, mask, part, 300, 250, (k % 2 ? -30 : 30), 17 * (turn + k));
            }
        },
        [&] {
            SeedRandom(7);
            for (int k = 0; k < 20; ++k) {
                reference::StampPartReference(layer, mask, part, 300, 250, (k % 2 ? -30 : 30),
                                              17 * (turn + k));
            }
            ++turn;
        });
    state.counters["w"] = part.image.width;
    state.counters["h"] = part.image.height;
}

void BM_StampLibraryPartVsReference(benchmark::State& state)
{
    const std::string name = LibraryInfoFiles()[static_cast<std::size_t>(state.range(0))];
    const MPartImage part = LibraryPart(name);
    state.SetLabel(name);
    StampVsReference(state, part);
}

void BM_Stamp64VsReference(benchmark::State& state)
{
    const auto kind = static_cast<procedural::PartKind>(state.range(0));
    StampVsReference(state, procedural::MakePart(kind, 64));
}

// The first stamps of a part: nothing sampled before can be used.
void BM_StampLibraryPartFirstTimeVsReference(benchmark::State& state)
{
    const std::string name = LibraryInfoFiles()[static_cast<std::size_t>(state.range(0))];
    const MPartImage part = LibraryPart(name);
    state.SetLabel(name);
    StampVsReference(state, part, PartContent::ChangedEachRound);
}

}  // namespace

BENCHMARK(BM_SaveLoadVsBareLibpng)
    ->ArgsProduct({{1920}, {1080}, {0, 1}, {0, 1}})
    ->ArgsProduct({{3840}, {2160}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(BM_ComposeVsCopy)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_StampLibraryPartVsReference)
    ->DenseRange(0, 15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK(BM_Stamp64VsReference)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK(BM_StampLibraryPartFirstTimeVsReference)
    ->DenseRange(0, 15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
