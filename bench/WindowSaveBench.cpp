// The desktop program's saves of "default.qob" on a garden of 100 live trees at 1920 x 1080 and
// 3840 x 2160, written through the saver the window keeps between updates:
// - UpdateSave: the save after one growth update (200 steps per tree), which compresses only the
//   bands the update drew on; CPU time of the whole process (the bands compress on every core).
// - CloseAfterUpdate: the save a close makes right after an update's save (nothing drew since),
//   wall time with the file synced to the disk.
// - WholeSave: a save without kept bands, as every close made before the window saved as it grew.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "GrownCanvas.h"
#include "canvas/CanvasFile.h"
#include "canvas/DefaultCanvasSaver.h"

namespace {

namespace fs = std::filesystem;

// A temporary program folder for the saves, removed at the end.
class SaveFolder {
public:
    SaveFolder()
        : folder_(fs::temp_directory_path() / ("sylvoseer-window-save-" + std::to_string(getpid())))
    {
        fs::create_directories(folder_);
    }
    ~SaveFolder()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Path() const { return folder_.string() + "/"; }

private:
    fs::path folder_;
};

// One grown garden per size, made once for all benches of that size.
MCanvas& Garden(int width, int height)
{
    static std::map<std::pair<int, int>, std::unique_ptr<MCanvas>> gardens;
    auto& garden = gardens[{width, height}];
    if (!garden) {
        garden = garden::GrownCanvas(width, height);
    }
    return *garden;
}

void SetGardenCounters(benchmark::State& state, const MCanvas& canvas, const std::string& folder)
{
    std::error_code ignored;
    state.counters["trees"] = canvas.treeCount;
    state.counters["file_MB"] =
        static_cast<double>(fs::file_size(folder + "default.qob", ignored)) / (1024.0 * 1024.0);
}

void BM_UpdateSave(benchmark::State& state)
{
    const SaveFolder folder;
    MCanvas& canvas = Garden(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    DefaultCanvasSaver saver;
    saver.Save(nullptr, canvas, folder.Path());
    GrowthTickOptions options = garden::Quiet(1000);
    options.changedRows = saver.Changes();
    std::uint32_t seed = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        options.seed = ++seed;
        GrowthTick(nullptr, canvas, "", 200, options);
        state.ResumeTiming();
        if (saver.Save(nullptr, canvas, folder.Path()) != 0) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    SetGardenCounters(state, canvas, folder.Path());
}

void BM_CloseAfterUpdate(benchmark::State& state)
{
    const SaveFolder folder;
    MCanvas& canvas = Garden(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    DefaultCanvasSaver saver;
    GrowthTickOptions options = garden::Quiet(2000);
    options.changedRows = saver.Changes();
    saver.Save(nullptr, canvas, folder.Path());
    GrowthTick(nullptr, canvas, "", 200, options);
    saver.Save(nullptr, canvas, folder.Path());
    for (auto _ : state) {
        if (saver.Save(nullptr, canvas, folder.Path()) != 0) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    SetGardenCounters(state, canvas, folder.Path());
}

void BM_WholeSave(benchmark::State& state)
{
    const SaveFolder folder;
    const MCanvas& canvas =
        Garden(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (SaveKi2(nullptr, canvas, folder.Path()) != 0) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    SetGardenCounters(state, canvas, folder.Path());
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_UpdateSave)->Apply(Sizes)->MeasureProcessCPUTime()->Iterations(20);
BENCHMARK(BM_CloseAfterUpdate)->Apply(Sizes)->UseRealTime()->Iterations(10);
BENCHMARK(BM_WholeSave)->Apply(Sizes)->UseRealTime()->Iterations(3);
