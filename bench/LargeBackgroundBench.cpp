// The desktop program with an 8192 x 8192 background picture (made here, in a temporary program
// folder): the memory the start takes when it resumes a canvas tiled with that picture (peak and
// kept resident set, in MB), and the window's closing path (in each closing mode) beside a save
// of the canvas file alone. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/headless/HeadlessPlatform.h"
#include "canvas/CanvasFile.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/StartUp.h"
#include "garden/AutomaticFiles.h"
#include "imaging/PngFile.h"
#include "platform/Platform.h"
#include "settings/MInitInfo.h"
#include "settings/ProcessValues.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictureSide = 8192;

// A field of /proc/self/status ("VmHWM", "VmRSS") in MB.
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

// Starts the peak resident set afresh from the current one (false where the kernel refuses).
bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// A program folder holding the skin, the part library and the picture, made once; its
// default.qob (tiled with the picture) and settings are written for each bench.
class ProgramFolderWithLargeBackground {
public:
    ProgramFolderWithLargeBackground()
        : folder_(fs::temp_directory_path() /
                  ("sylvoseer-large-background-" + std::to_string(::getpid())))
    {
        fs::create_directories(folder_);
        const fs::path data = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
        fs::create_directory_symlink(data / "skin", folder_ / "skin");
        fs::create_directory_symlink(data / "imga", folder_ / "imga");
        SetProgramFolder(folder_.string() + "/");
        WritePicture();
    }
    ~ProgramFolderWithLargeBackground()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Picture() const { return (folder_ / "background.png").string(); }
    std::string Named() const { return (folder_ / "named.qob").string(); }

    // A canvas of w x h with the picture as its tiled background, as default.qob.
    void WriteDefaultCanvas(int w, int h) const
    {
        MCanvas canvas;
        MImage picture;
        OpenPng(nullptr, Picture(), picture);
        canvas.CreateCanvas(nullptr, w, h, 0, 1, picture, 30);
        canvas.backgroundImagePath = Picture();
        SaveKi2(nullptr, canvas, ProgramFolder());
    }

    // Settings of a later start (no first-start question) that close in `mode`.
    void WriteSettings(std::uint8_t mode) const
    {
        MInitInfo& info = InitInfo();
        info = MInitInfo{};
        info.SetDefaultFolders(nullptr, kSettingsFileName, ProgramFolder());
        info.exitSaveMode = mode;
        info.Save(nullptr, kSettingsFileName, ProgramFolder());
    }

private:
    // Soft colour bands, so that the PNG is neither trivial nor huge.
    void WritePicture() const
    {
        MImage picture;
        picture.SetSizeFilled(kPictureSide, kPictureSide, 0);
        picture.FillBmpHeaders();
        for (int y = 0; y < kPictureSide; ++y) {
            std::uint8_t* row = picture.pixels.begin() + picture.PixelOffset(0, y);
            for (int x = 0; x < kPictureSide; ++x) {
                row[3 * x] = static_cast<std::uint8_t>(x / 32);
                row[3 * x + 1] = static_cast<std::uint8_t>(y / 32);
                row[3 * x + 2] = static_cast<std::uint8_t>((x + y) / 64);
            }
        }
        WRITE_PNG(nullptr, Picture(), picture);
    }

    fs::path folder_;
};

struct Session {
    Session()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QApplication>(argc, argv);
        platform.Install();
    }

    int argc = 1;
    char name[16] = "sylvoseer-bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    HeadlessPlatform platform;
};

Session& TheSession()
{
    static Session session;
    return session;
}

// The program folder with a canvas of the bench's first two arguments and settings that close
// in `mode`.
ProgramFolderWithLargeBackground& TheFolder(const benchmark::State& state, std::uint8_t mode)
{
    TheSession();
    static ProgramFolderWithLargeBackground folder;
    folder.WriteDefaultCanvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    folder.WriteSettings(mode);
    return folder;
}

void Close(std::unique_ptr<MMainWindow>& window)
{
    window.reset();
    SetMainWindow(nullptr);
}

// The start that resumes default.qob: the picture is read and tiled into the background plane.
void BM_StartWithLargeBackground(benchmark::State& state)
{
    TheFolder(state, 0);
    for (auto _ : state) {
        state.PauseTiming();
        const double before = StatusMegabytes("VmRSS");
        if (!ResetPeakMemory()) {
            state.SkipWithError("the peak resident set cannot be reset");
            break;
        }
        state.ResumeTiming();
        std::unique_ptr<MMainWindow> window = StartProgram("");
        state.PauseTiming();
        // Above the resident set before the start: the peak while starting, and what stays.
        state.counters["peak_MB"] = StatusMegabytes("VmHWM") - before;
        state.counters["kept_MB"] = StatusMegabytes("VmRSS") - before;
        Close(window);
        state.ResumeTiming();
    }
}

// What closing the window does in `mode` (0: default.qob only, 1: also the canvas's own file),
// against one save of the canvas file.
void BM_CloseWindow(benchmark::State& state)
{
    const ProgramFolderWithLargeBackground& folder =
        TheFolder(state, static_cast<std::uint8_t>(state.range(2)));
    std::unique_ptr<MMainWindow> window = StartProgram("");
    SaveKi3(nullptr, window->Canvas(), folder.Named());  // the canvas has a name
    for (auto _ : state) {
        window->RunCloseProcedure();
    }
    Close(window);
}

void BM_SaveCanvasFile(benchmark::State& state)
{
    const ProgramFolderWithLargeBackground& folder = TheFolder(state, 0);
    std::unique_ptr<MMainWindow> window = StartProgram("");
    for (auto _ : state) {
        SaveKi3(nullptr, window->Canvas(), folder.Named());
    }
    Close(window);
}

}  // namespace

// A canvas of the desktop's size, and one of the picture's size.
BENCHMARK(BM_StartWithLargeBackground)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({kPictureSide, kPictureSide})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCanvasFile)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({kPictureSide, kPictureSide})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseWindow)
    ->ArgNames({"width", "height", "mode"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({kPictureSide, kPictureSide, 0})
    ->Args({kPictureSide, kPictureSide, 1})
    ->Unit(benchmark::kMillisecond);
