// A 1920 x 1080 canvas with 100 live trees (the default tree grown and ticked until the slots are
// full): one growth tick of 200 steps, composing the canvas beside a plain copy of the same bytes,
// and saving and loading the whole canvas file beside a bare libpng encode and decode of the same
// RGBA plane with the settings the canvas file uses.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "GrownCanvas.h"
#include "canvas/CanvasFile.h"
#include "imaging/FileHandle.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const MCanvas& Canvas()
{
    static const std::unique_ptr<MCanvas> canvas = garden::GrownCanvas(kWidth, kHeight);
    return *canvas;
}

// A temporary file holding the canvas file of the grown canvas.
FileHandle SavedCanvas()
{
    FileHandle file(std::tmpfile());
    WriteCanvas(nullptr, Canvas(), file.get());
    return file;
}

void BM_GrowthTick(benchmark::State& state)
{
    const FileHandle saved = SavedCanvas();
    MCanvas canvas;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::rewind(saved.get());
        Load_QOB(nullptr, canvas, saved.get());
        state.ResumeTiming();
        GrowthTick(nullptr, canvas, "", 200, garden::Quiet(seed++));
    }
    state.counters["trees"] = Canvas().treeCount;
}

void BM_ComposeCanvas(benchmark::State& state)
{
    const MCanvas& canvas = Canvas();
    MImage out;
    for (auto _ : state) {
        canvas.ComposeCanvas(out);
        benchmark::DoNotOptimize(out.pixels.begin());
    }
    state.SetBytesProcessed(state.iterations() * canvas.treeLayer.pixels.length);
}

// The yardstick of composing: one copy of the tree layer's bytes.
void BM_PlainCopy(benchmark::State& state)
{
    const MBytes& from = Canvas().treeLayer.pixels;
    std::vector<std::uint8_t> to(static_cast<std::size_t>(from.length));
    for (auto _ : state) {
        std::memcpy(to.data(), from.begin(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * from.length);
}

void BM_WriteCanvas(benchmark::State& state)
{
    const MCanvas& canvas = Canvas();
    FileHandle file(std::tmpfile());
    for (auto _ : state) {
        std::rewind(file.get());
        WriteCanvas(nullptr, canvas, file.get());
        std::fflush(file.get());
    }
    state.counters["bytes"] = static_cast<double>(std::ftell(file.get()));
}

void BM_LoadQob(benchmark::State& state)
{
    const FileHandle saved = SavedCanvas();
    MCanvas canvas;
    for (auto _ : state) {
        std::rewind(saved.get());
        const int result = Load_QOB(nullptr, canvas, saved.get());
        benchmark::DoNotOptimize(result);
    }
}

// The tree layer and cover mask as RGBA rows, top row first, as the canvas file stores them.
std::vector<png_byte> RgbaPlane()
{
    const MCanvas& canvas = Canvas();
    std::vector<png_byte> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* bgr =
            canvas.treeLayer.pixels.begin() + canvas.treeLayer.PixelOffset(0, y);
        const std::uint8_t* alpha =
            canvas.coverMask.begin() + static_cast<std::size_t>(kHeight - 1 - y) * kWidth;
        png_byte* out = rgba.data() + static_cast<std::size_t>(y) * kWidth * 4;
        for (int x = 0; x < kWidth; ++x) {
            out[4 * x] = bgr[3 * x + 2];
            out[4 * x + 1] = bgr[3 * x + 1];
            out[4 * x + 2] = bgr[3 * x];
            out[4 * x + 3] = alpha[x];
        }
    }
    return rgba;
}

std::vector<png_bytep> RowPointers(std::vector<png_byte>& plane)
{
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        rows[y] = plane.data() + static_cast<std::size_t>(y) * kWidth * 4;
    }
    return rows;
}

// Errors cannot occur on these in-process buffers; libpng's default handler would abort.
void EncodePlane(std::FILE* file, png_bytepp rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

void DecodePlane(std::FILE* file, png_bytepp rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void BM_BarePngEncode(benchmark::State& state)
{
    std::vector<png_byte> plane = RgbaPlane();
    std::vector<png_bytep> rows = RowPointers(plane);
    FileHandle file(std::tmpfile());
    for (auto _ : state) {
        std::rewind(file.get());
        EncodePlane(file.get(), rows.data());
        std::fflush(file.get());
    }
    state.counters["bytes"] = static_cast<double>(std::ftell(file.get()));
}

void BM_BarePngDecode(benchmark::State& state)
{
    std::vector<png_byte> plane = RgbaPlane();
    std::vector<png_bytep> rows = RowPointers(plane);
    FileHandle file(std::tmpfile());
    EncodePlane(file.get(), rows.data());
    std::vector<png_byte> decoded(plane.size());
    std::vector<png_bytep> decodedRows = RowPointers(decoded);
    for (auto _ : state) {
        std::rewind(file.get());
        DecodePlane(file.get(), decodedRows.data());
        benchmark::DoNotOptimize(decoded.data());
    }
}

}  // namespace

// Each iteration first reloads the canvas (untimed), so the count is fixed to bound the run.
BENCHMARK(BM_GrowthTick)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ComposeCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePngDecode)->Unit(benchmark::kMillisecond);
