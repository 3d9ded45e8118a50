// The canvas work done after every growth update and at every save: composing the wallpaper from
// the three planes, and writing and reading back a canvas file (no trees, the planes as PNG).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "backends/headless/HeadlessPlatform.h"
#include "canvas/CanvasFile.h"
#include "canvas/MCanvas.h"

namespace {

// A canvas of w x h whose tree layer and mask hold a varied pattern (so the PNG is not trivial).
void MakeCanvas(MCanvas& canvas, int w, int h)
{
    canvas.CreateCanvas(nullptr, w, h, 0x00336699, 0, MImage{}, 0);
    for (std::int32_t i = 0; i < canvas.coverMask.length; ++i) {
        canvas.coverMask.data[i] = static_cast<std::uint8_t>((i * 7) % 200 + 55);
    }
    for (std::int32_t i = 0; i < canvas.treeLayer.pixels.length; ++i) {
        canvas.treeLayer.pixels.data[i] = static_cast<std::uint8_t>((i / 3) % 41);
    }
}

void BM_ComposeCanvas(benchmark::State& state)
{
    HeadlessPlatform platform;
    platform.Install();
    MCanvas canvas;
    MakeCanvas(canvas, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    MImage out;
    for (auto _ : state) {
        canvas.ComposeCanvas(out);
        benchmark::DoNotOptimize(out.pixels.data.get());
    }
}

void BM_CanvasFileRoundTrip(benchmark::State& state)
{
    HeadlessPlatform platform;
    platform.Install();
    MCanvas canvas;
    MakeCanvas(canvas, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    MCanvas loaded;
    for (auto _ : state) {
        std::FILE* file = std::tmpfile();
        WriteCanvas(nullptr, canvas, file);
        std::rewind(file);
        const int result = Load_QOB(nullptr, loaded, file);
        std::fclose(file);
        benchmark::DoNotOptimize(result);
    }
}

}  // namespace

BENCHMARK(BM_ComposeCanvas)->Args({600, 400})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasFileRoundTrip)->Args({600, 400})->Unit(benchmark::kMillisecond);
