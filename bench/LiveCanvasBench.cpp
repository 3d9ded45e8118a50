// A 1920 x 1080 canvas with 100 live trees (the default tree grown and ticked until the slots are
// full): one growth tick of 200 steps, composing the canvas beside a plain copy of the same bytes,
// and saving and loading the whole canvas file beside a bare libpng encode and decode of the same
// RGBA plane with the settings the canvas file uses. The window's scheduled update (tick, compose,
// "default.bmp", wallpaper) is timed with a fresh picture composed whole beside the kept picture
// composed where the tick drew, interleaved; and composing the rows a tick changed beside a copy
// of the same bytes.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "GrownCanvas.h"
#include "canvas/CanvasFile.h"
#include "canvas/CanvasPicture.h"
#include "imaging/BmpFile.h"
#include "imaging/ChangedRows.h"
#include "imaging/FileHandle.h"
#include "shell/Wallpaper.h"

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

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Minor page faults of the process so far (first touches of fresh memory among them).
double PageFaultsNow()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A canvas read back from the grown canvas's file, to tick on without touching the shared one.
std::unique_ptr<MCanvas> CanvasCopy(const FileHandle& saved)
{
    auto canvas = std::make_unique<MCanvas>();
    std::rewind(saved.get());
    Load_QOB(nullptr, *canvas, saved.get());
    return canvas;
}

std::string WallpaperPath()
{
    return (std::filesystem::temp_directory_path() / "sylvoseer-bench-default.bmp").string();
}

// What the window did on each scheduled update before it kept its picture: the tick, then a fresh
// picture composed whole, written as the wallpaper file and installed.
[[gnu::noinline]] void ScheduledUpdateComposingAfresh(MCanvas& canvas, std::uint32_t seed)
{
    GrowthTick(nullptr, canvas, "", 200, garden::Quiet(seed));
    MImage picture;
    canvas.ComposeCanvas(picture);
    ExportWallpaper(nullptr, picture, WallpaperPath());
}

// The window's scheduled update now: the tick marks the rows it draws on, and only those are
// composed again into the kept picture.
[[gnu::noinline]] void ScheduledUpdateKeepingThePicture(MCanvas& canvas, CanvasPicture& picture,
                                                        std::uint32_t seed)
{
    GrowthTickOptions options = garden::Quiet(seed);
    options.changedRows = picture.Changes();
    GrowthTick(nullptr, canvas, "", 200, options);
    ExportWallpaper(nullptr, picture.Update(canvas), WallpaperPath());
}

// Both ways side by side on two copies of the canvas that grow alike (same seeds): the iteration
// time is the kept picture's; the medians of both and of their ratio (kept / afresh) are counters.
void BM_ScheduledUpdate(benchmark::State& state)
{
    const FileHandle saved = SavedCanvas();
    const std::unique_ptr<MCanvas> afresh = CanvasCopy(saved);
    const std::unique_ptr<MCanvas> kept = CanvasCopy(saved);
    CanvasPicture picture;
    picture.Update(*kept);
    std::vector<double> afreshTimes;
    std::vector<double> keptTimes;
    std::vector<double> ratios;
    double keptFaults = 0;
    double afreshFaults = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const double f0 = PageFaultsNow();
        const double t0 = CpuNow();
        ScheduledUpdateKeepingThePicture(*kept, picture, seed);
        const double t1 = CpuNow();
        const double f1 = PageFaultsNow();
        ScheduledUpdateComposingAfresh(*afresh, seed);
        const double t2 = CpuNow();
        keptFaults += f1 - f0;
        afreshFaults += PageFaultsNow() - f1;
        ++seed;
        state.SetIterationTime(t1 - t0);
        keptTimes.push_back(t1 - t0);
        afreshTimes.push_back(t2 - t1);
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    const auto updates =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["kept_ms"] = Median(keptTimes) * 1e3;
    state.counters["afresh_ms"] = Median(afreshTimes) * 1e3;
    state.counters["ratio_median"] = Median(ratios);
    state.counters["kept_faults"] = keptFaults / updates;
    state.counters["afresh_faults"] = afreshFaults / updates;
    std::filesystem::remove(WallpaperPath());
}

// Composing the rows one tick changed into the kept picture, beside a copy of the same rows'
// bytes (the iteration time is the compose; the ratio copy / compose is the compose's speed as
// a share of copying).
void BM_ComposeChangedRowsVsCopy(benchmark::State& state)
{
    const FileHandle saved = SavedCanvas();
    const std::unique_ptr<MCanvas> canvas = CanvasCopy(saved);
    CanvasPicture picture;
    picture.Update(*canvas);
    ChangedRows changed;
    changed.Reset(canvas->treeLayer.height);
    GrowthTickOptions options = garden::Quiet(1);
    options.changedRows = &changed;
    GrowthTick(nullptr, *canvas, "", 200, options);
    MImage out;
    canvas->ComposeCanvas(out);
    std::vector<std::int32_t> rows;
    for (std::int32_t row = 0; row < changed.Height(); ++row) {
        if (changed.IsMarked(row)) {
            rows.push_back(canvas->treeLayer.height - 1 - row);
        }
    }
    const auto rowBytes = static_cast<std::size_t>(canvas->treeLayer.stride);
    std::vector<std::uint8_t> copy(out.pixels.length);
    std::vector<double> shares;
    for (auto _ : state) {
        const double t0 = CpuNow();
        canvas->ComposeChangedRows(out, changed);
        benchmark::DoNotOptimize(out.pixels.begin());
        const double t1 = CpuNow();
        for (const std::int32_t row : rows) {
            const std::size_t at = static_cast<std::size_t>(row) * rowBytes;
            std::memcpy(copy.data() + at, canvas->treeLayer.pixels.begin() + at, rowBytes);
        }
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const double t2 = CpuNow();
        state.SetIterationTime(t1 - t0);
        shares.push_back((t2 - t1) / (t1 - t0));
    }
    state.counters["changed_rows"] = static_cast<double>(rows.size());
    state.counters["copy_over_compose"] = Median(shares);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rows.size() * rowBytes));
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
BENCHMARK(BM_ScheduledUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_ComposeChangedRowsVsCopy)->Unit(benchmark::kMicrosecond)->UseManualTime();
