// Whole commands of the headless tool as a user runs them: new-tree, tick (200 steps and 1 step),
// export (PNG) and info on canvases of 1920 x 1080 and 3840 x 2160 holding 100 live trees, and the
// first tick of such a canvas written by another program (its picture in libpng's own layout,
// without the band record). Each run is a fresh process started by the small MeasuredRun
// launcher, so that its CPU time (user + system, all threads) and peak memory come from the
// kernel for that command alone. With
// SYLVOSEER_BASELINE_CLI naming another build of the tool, every run of this build is followed by
// one of the baseline on the same input (interleaved), and the median of the CPU-time ratios is
// reported beside each side's peak memory. Memory is also given against the canvas's three planes
// (7 bytes a pixel). The steady tick (a canvas this build wrote) is also set beside a bare libpng
// decode and encode of the same picture, run in this process after each tick (interleaved), as
// the median of the CPU-time ratios.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BarePng.h"
#include "GrownCanvas.h"
#include "canvas/CanvasFile.h"
#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"
#include "imaging/PngFile.h"

extern char** environ;

namespace {

struct Run {
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

std::string TempName(const std::string& name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/sylvoseer-bench-" + name;
}

// Runs the program with its arguments (no shell) through MeasuredRun and waits for it.
Run RunProcess(const std::vector<std::string>& argv)
{
    const std::string result = TempName("run.txt");
    std::vector<std::string> launch = {MEASURED_RUN, result};
    launch.insert(launch.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (std::string& arg : launch) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s could not be measured\n", argv[0].c_str());
        return {};
    }
    Run run;
    long peakKibibytes = 0;
    int exitStatus = -1;
    std::FILE* file = std::fopen(result.c_str(), "r");
    const bool read = file != nullptr && std::fscanf(file, "%lf %ld %d", &run.cpuSeconds,
                                                     &peakKibibytes, &exitStatus) == 3;
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!read || exitStatus != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    }
    run.peakMegabytes = static_cast<double>(peakKibibytes) / 1024.0;
    return run;
}

// The 100-tree canvas of w x h, grown once per size.
const MCanvas& Garden(int w, int h)
{
    static std::map<std::pair<int, int>, std::unique_ptr<MCanvas>> canvases;
    auto& canvas = canvases[{w, h}];
    if (!canvas) {
        canvas = garden::GrownCanvas(w, h);
    }
    return *canvas;
}

// The garden's canvas file, written once per size by this build's writer.
const std::string& GardenFile(int w, int h)
{
    static std::map<std::pair<int, int>, std::string> files;
    auto& path = files[{w, h}];
    if (path.empty()) {
        path = TempName("garden-" + std::to_string(w) + "x" + std::to_string(h) + ".qob");
        AtomicFile file(path);
        WriteCanvas(nullptr, Garden(w, h), file.Stream());
        file.Commit();
    }
    return path;
}

// The same canvas file with its picture as libpng writes it at its defaults: a canvas file
// written elsewhere, read whole on its first tick.
const std::string& ForeignGardenFile(int w, int h)
{
    static std::map<std::pair<int, int>, std::string> files;
    auto& path = files[{w, h}];
    if (path.empty()) {
        path = TempName("foreign-" + std::to_string(w) + "x" + std::to_string(h) + ".qob");
        std::string bytes;
        {
            FileHandle own = OpenStream(GardenFile(w, h), "rb");
            char buffer[1 << 16];
            while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, own.get())) {
                bytes.append(buffer, n);
            }
        }
        AtomicFile file(path);
        std::fwrite(bytes.data(), 1, bytes.find("\x89PNG"), file.Stream());
        const MCanvas& canvas = Garden(w, h);
        WritePngStream(file.Stream(), canvas.treeLayer, canvas.coverMask, PngAlpha::With);
        file.Commit();
    }
    return path;
}

enum class Kind { NewTree, Tick, Export, ForeignTick, OneStepTick, Info };

std::vector<std::string> Arguments(const std::string& cli, Kind kind, int w, int h)
{
    const std::string size[2] = {std::to_string(w), std::to_string(h)};
    switch (kind) {
        case Kind::NewTree:
            return {cli,     "new-tree", "--seed", "5",     "--width",
                    size[0], "--height", size[1],  "--out", TempName("out.qob")};
        case Kind::Tick:
            return {cli, "tick", "--seed", "9", GardenFile(w, h), "--out", TempName("out.qob")};
        case Kind::Export:
            return {cli, "export", GardenFile(w, h), TempName("out.png")};
        case Kind::ForeignTick:
            return {
                cli, "tick", "--seed", "9", ForeignGardenFile(w, h), "--out", TempName("out.qob")};
        case Kind::OneStepTick:
            return {cli,
                    "tick",
                    "--seed",
                    "9",
                    "--steps",
                    "1",
                    GardenFile(w, h),
                    "--out",
                    TempName("out.qob")};
        case Kind::Info:
            return {cli, "info", GardenFile(w, h)};
    }
    return {};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_Command(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const auto w = static_cast<int>(state.range(1));
    const auto h = static_cast<int>(state.range(2));
    const std::vector<std::string> ours = Arguments(SYLVOSEER_CLI, kind, w, h);
    const char* baselineCli = std::getenv("SYLVOSEER_BASELINE_CLI");
    std::vector<double> ratios;
    double peak = 0;
    double baselinePeak = 0;
    for (auto _ : state) {
        const Run run = RunProcess(ours);
        state.SetIterationTime(run.cpuSeconds);
        peak = std::max(peak, run.peakMegabytes);
        if (baselineCli != nullptr) {
            const Run base = RunProcess(Arguments(baselineCli, kind, w, h));
            baselinePeak = std::max(baselinePeak, base.peakMegabytes);
            ratios.push_back(run.cpuSeconds / base.cpuSeconds);
        }
    }
    const double planes = 7.0 * w * h / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peak;
    state.counters["peak_per_planes"] = peak / planes;
    if (baselineCli != nullptr) {
        state.counters["cpu_ratio_median"] = Median(ratios);
        state.counters["base_peak_MB"] = baselinePeak;
        state.counters["base_peak_per_planes"] = baselinePeak / planes;
    }
    const char* const labels[] = {
        "new-tree", "tick", "export", "first tick of a foreign file", "tick --steps 1", "info"};
    state.SetLabel(labels[static_cast<int>(kind)]);
}

// CPU time of this process, all threads.
double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The steady tick against a bare libpng decode and encode of its picture: each iteration runs the
// command (its CPU time from the kernel), then the round trip in this process.
void BM_TickVsBareLibpng(benchmark::State& state)
{
    const auto w = static_cast<int>(state.range(0));
    const auto h = static_cast<int>(state.range(1));
    const std::vector<std::string> tick = Arguments(SYLVOSEER_CLI, Kind::Tick, w, h);
    std::vector<png_byte> plane = barepng::RgbaPlane(Garden(w, h));
    std::vector<png_byte> decoded(plane.size());
    FileHandle bare(std::tmpfile());
    std::vector<double> ratios;
    for (auto _ : state) {
        const Run run = RunProcess(tick);
        const double t0 = CpuNow();
        barepng::BarePngRoundTrip(bare.get(), w, h, plane, decoded);
        const double yardstick = CpuNow() - t0;
        state.SetIterationTime(run.cpuSeconds);
        ratios.push_back(run.cpuSeconds / yardstick);
    }
    state.counters["ratio_median"] = Median(ratios);
    state.SetLabel("steady tick / bare libpng decode and encode");
}

}  // namespace

BENCHMARK(BM_Command)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1920}, {1080}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {3840}, {2160}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TickVsBareLibpng)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
