// GardenHealth [--trees DIR] [--pictures DIR] [--seed N] [--days D]
// Thirty days of a mixed garden: a 1920 x 1080 canvas, each sample tree planted three times at
// seeded places, then the half-hourly growth tick (200 steps) 48 times a day. At the end of days
// 1, 7 and 30 (and of the last day) it reports the live trees (and how many of each plant), the
// covered share of the canvas, the time per tick over that day and the share of the picture that
// changed during that day, and writes the composed canvas (scaled to 960 pixels wide) as
// garden-day-N.jpg. A tool for docs/garden.md, not a test: it times real work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessPlatform.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/PlantCopy.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/JpegFile.h"
#include "imaging/Random.h"
#include "imaging/ScaleToFit.h"
#include "platform/CommandTarget.h"
#include "platform/TextEncoding.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTicksPerDay = 48;
constexpr int kRequestedSteps = 200;
constexpr int kPlantingsPerTree = 3;
constexpr int kPictureWidth = 960;
constexpr int kPictureQuality = 85;
constexpr std::uint32_t kBackground = 0x00D8E8F0;  // a pale morning sky (0x00BBGGRR)
// A pixel counts as covered when less than half of the background shows through.
constexpr std::uint8_t kCoveredBelow = 128;

class QuietWindow : public CommandTarget {
public:
    void HandleCommand(int) override {}
};

struct Options {
    std::string trees = std::string(SYLVOSEER_SOURCE_DIR) + "/data/trees";
    std::string pictures = ".";
    std::uint32_t seed = 1;
    int days = 30;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--trees") {
            options.trees = value;
        } else if (name == "--pictures") {
            options.pictures = value;
        } else if (name == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (name == "--days") {
            options.days = std::atoi(value.c_str());
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.days >= 1;
}

bool PlantSampleTrees(const Options& options, MCanvas& canvas, QuietWindow& window)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(options.trees)) {
        if (entry.path().extension() == ".ki") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (int round = 0; round < kPlantingsPerTree; ++round) {
        for (const fs::path& file : files) {
            MTree tree;
            if (LoadKi(tree, &window, file.string()) != 0) {
                return false;
            }
            // Drawn as the plant command draws its random points.
            const int x = NextRandom() % kWidth;
            const int y = NextRandom() % kHeight;
            if (PlantTreeCopy(&window, canvas, tree, x, y) < 0) {
                return false;
            }
        }
    }
    return !files.empty();
}

double CoveredShare(const MCanvas& canvas)
{
    long covered = 0;
    for (std::int32_t i = 0; i < canvas.coverMask.length; ++i) {
        covered += canvas.coverMask.begin()[i] < kCoveredBelow ? 1 : 0;
    }
    return static_cast<double>(covered) / canvas.coverMask.length;
}

double ChangedShare(const MImage& before, const MImage& after)
{
    long changed = 0;
    for (std::int32_t y = 0; y < after.height; ++y) {
        for (std::int32_t x = 0; x < after.width; ++x) {
            const std::uint8_t* a = before.pixels.begin() + before.PixelOffset(x, y);
            const std::uint8_t* b = after.pixels.begin() + after.PixelOffset(x, y);
            changed += (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(after.width) * after.height);
}

std::string Species(const MCanvas& canvas)
{
    std::map<std::string, int> counts;
    for (const MTree& tree : canvas.slots) {
        if (tree.status == 1 || tree.status == 2) {
            ++counts[Cp932ToUtf8(tree.name)];
        }
    }
    std::string text;
    for (const auto& [name, count] : counts) {
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    }
    return text;
}

void Report(int day, const MCanvas& canvas, double msPerTick, double changed,
            const Options& options)
{
    int live = 0;
    for (const MTree& tree : canvas.slots) {
        live += (tree.status == 1 || tree.status == 2) ? 1 : 0;
    }
    std::printf("| %d | %d | %.1f %% | %.2f ms | %.1f %% | %s |\n", day, live,
                100.0 * CoveredShare(canvas), msPerTick, 100.0 * changed, Species(canvas).c_str());
    std::fflush(stdout);
    MImage composed;
    MImage small;
    canvas.ComposeCanvas(composed);
    ScaleToFit(composed, kPictureWidth, kHeight, small);
    const std::string path = options.pictures + "/garden-day-" + std::to_string(day) + ".jpg";
    WRITE_JPEG(nullptr, path, small, kPictureQuality);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--trees DIR] [--pictures DIR] [--seed N] [--days D]\n",
                     argv[0]);
        return 2;
    }
    HeadlessPlatform platform;
    platform.Install();
    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    canvas->CreateCanvas(&window, kWidth, kHeight, kBackground, 0, MImage(), 30);
    SeedRandom(options.seed);
    if (!PlantSampleTrees(options, *canvas, window)) {
        std::fprintf(stderr, "no sample trees could be planted from %s\n", options.trees.c_str());
        return 1;
    }
    std::printf("| day | live trees | covered | time per tick | changed that day | trees |\n");
    std::printf("|---|---|---|---|---|---|\n");
    GrowthTickOptions tickOptions;
    tickOptions.mutantPrompt = false;
    MImage dayStart;
    canvas->ComposeCanvas(dayStart);
    for (int day = 1; day <= options.days; ++day) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < kTicksPerDay; ++n) {
            tickOptions.seed =
                options.seed + static_cast<std::uint32_t>((day - 1) * kTicksPerDay + n);
            GrowthTick(&window, *canvas, "", kRequestedSteps, tickOptions);
        }
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        const bool reported = day == 1 || day == 7 || day == 30 || day == options.days;
        MImage dayEnd;
        canvas->ComposeCanvas(dayEnd);
        if (reported) {
            Report(day, *canvas, spent.count() / kTicksPerDay, ChangedShare(dayStart, dayEnd),
                   options);
        }
        dayStart = std::move(dayEnd);
    }
    return 0;
}
