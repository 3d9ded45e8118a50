// GardenHealth [--program-folder DIR] [--pictures DIR] [--seed N] [--days D] [--renew DAYS]
// A year of the garden a first start makes, as `sylvoseer-cli new-canvas --garden --seed N` then
// `sylvoseer-cli tick --seed N --ticks K` grow it: a 1920 x 1080 garden of the sample trees (its
// first day grown at once), then the half-hourly growth tick (200 steps) 48 times a day, every
// tick i seeded N + i at second N + 1800 i of the simulated calendar, renewing once a day. At
// the end of days 1, 7, 30, 90 and 365 (and of the last day) it reports the live trees (and how
// many of each plant), the covered and half-faded shares of the canvas, the colourfulness of its
// painted pixels, the time per tick over that day and the
// share of the picture that changed during that day (at all, and by more than the renewal's
// daily step), and writes the composed canvas (scaled to
// 960 pixels wide) as garden-day-N.jpg. A tool for docs/garden.md, not a test: it times real
// work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessPlatform.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/SampleGarden.h"
#include "engine/MTree.h"
#include "imaging/JpegFile.h"
#include "imaging/Random.h"
#include "imaging/ScaleToFit.h"
#include "platform/CommandTarget.h"
#include "platform/SystemClock.h"
#include "platform/TextEncoding.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTicksPerDay = 24 * 60 / kGardenInterval;
constexpr int kRequestedSteps = 200;
constexpr int kPictureWidth = 960;
constexpr int kPictureQuality = 85;
// A pixel counts as covered when less than half of the background shows through, as half-faded
// when its paint is neither nearly whole nor nearly gone.
constexpr std::uint8_t kCoveredBelow = 128;
constexpr std::uint8_t kHalfFadedFrom = 32;
constexpr std::uint8_t kHalfFadedTo = 223;

class QuietWindow : public CommandTarget {
public:
    void HandleCommand(int) override {}
};

struct Options {
    std::string programFolder = std::string(SYLVOSEER_SOURCE_DIR) + "/data";
    std::string pictures = ".";
    std::uint32_t seed = 1;
    int days = 365;
    int renew = kGardenRenewalDays;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--program-folder") {
            options.programFolder = value;
        } else if (name == "--renew") {
            options.renew = std::atoi(value.c_str());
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
    // The garden's making moves the current directory: the folders are kept absolute.
    options.programFolder = fs::absolute(options.programFolder).string();
    options.pictures = fs::absolute(options.pictures).string();
    return argc % 2 == 1 && options.days >= 1;
}

// The share of mask bytes in from..to.
double MaskShare(const MCanvas& canvas, std::uint8_t from, std::uint8_t to)
{
    const std::uint8_t* mask = canvas.coverMask.begin();
    const auto in = std::count_if(mask, mask + canvas.coverMask.length,
                                  [&](std::uint8_t m) { return m >= from && m <= to; });
    return static_cast<double>(in) / canvas.coverMask.length;
}

// The mean colourfulness (largest channel less smallest) of the composed pixels that hold any
// paint.
double Colourfulness(const MCanvas& canvas, const MImage& composed)
{
    double sum = 0;
    long drawn = 0;
    const std::int32_t w = composed.width;
    for (std::int32_t y = 0; y < composed.height; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            // The mask is stored bottom row first, like the picture.
            if (canvas.coverMask
                    .begin()[static_cast<std::int64_t>(composed.height - 1 - y) * w + x] == 255) {
                continue;
            }
            const std::uint8_t* p = composed.pixels.begin() + composed.PixelOffset(x, y);
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++drawn;
        }
    }
    return drawn == 0 ? 0.0 : sum / drawn;
}

// The share of pixels of which some channel differs by more than `atLeast` levels between two
// pictures of one size.
double ChangedShare(const MImage& before, const MImage& after, int atLeast)
{
    long changed = 0;
    for (std::int32_t y = 0; y < after.height; ++y) {
        for (std::int32_t x = 0; x < after.width; ++x) {
            const std::uint8_t* a = before.pixels.begin() + before.PixelOffset(x, y);
            const std::uint8_t* b = after.pixels.begin() + after.PixelOffset(x, y);
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                differs |= std::abs(a[c] - b[c]) > atLeast;
            }
            changed += differs ? 1 : 0;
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

// A day's renewal moves every painted pixel a few levels; a change of more than this many levels
// is new growth (or old paint gone) that the eye sees.
constexpr int kVisibleChange = 24;

void Report(int day, const MCanvas& canvas, double msPerTick, const MImage& before,
            const MImage& after, const Options& options)
{
    int live = 0;
    for (const MTree& tree : canvas.slots) {
        live += (tree.status == 1 || tree.status == 2) ? 1 : 0;
    }
    std::printf("| %d | %d | %.1f %% | %.1f %% | %.1f | %.2f ms | %.1f %% | %.1f %% | %s |\n", day,
                live, 100.0 * MaskShare(canvas, 0, kCoveredBelow - 1),
                100.0 * MaskShare(canvas, kHalfFadedFrom, kHalfFadedTo),
                Colourfulness(canvas, after), msPerTick, 100.0 * ChangedShare(before, after, 0),
                100.0 * ChangedShare(before, after, kVisibleChange), Species(canvas).c_str());
    std::fflush(stdout);
    MImage small;
    ScaleToFit(after, kPictureWidth, kHeight, small);
    const std::string path = options.pictures + "/garden-day-" + std::to_string(day) + ".jpg";
    WRITE_JPEG(nullptr, path, small, kPictureQuality);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--program-folder DIR] [--pictures DIR] [--seed N] [--days D] "
                     "[--renew DAYS]\n",
                     argv[0]);
        return 2;
    }
    HeadlessPlatform platform;
    platform.Install();
    QuietWindow window;
    auto canvas = std::make_unique<MCanvas>();
    SampleGardenPlan plan;
    plan.width = kWidth;
    plan.height = kHeight;
    plan.programFolder = options.programFolder;
    plan.seed = options.seed;
    plan.now = UtcCalendar(options.seed);
    SeedRandom(options.seed);
    const auto firstDay = std::chrono::steady_clock::now();
    MakeSampleGarden(&window, *canvas, plan);
    const std::chrono::duration<double, std::milli> made =
        std::chrono::steady_clock::now() - firstDay;
    canvas->renewal.SetHalfLife(options.renew);
    if (canvas->treeCount < 2) {
        std::fprintf(stderr, "no sample trees could be planted from %s/trees\n",
                     options.programFolder.c_str());
        return 1;
    }
    std::printf(
        "| day | live trees | covered | half-faded | colourfulness | time per tick | "
        "changed that day | visibly changed | trees |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    GrowthTickOptions tickOptions;
    tickOptions.mutantPrompt = false;
    MImage before;
    MImage composed;
    canvas->ComposeCanvas(composed);
    // The first day changed the bare background.
    auto bare = std::make_unique<MCanvas>();
    bare->CreateCanvas(nullptr, kWidth, kHeight, plan.colour, 0, MImage(), kGardenInterval);
    bare->ComposeCanvas(before);
    Report(1, *canvas, made.count() / kTicksPerDay, before, composed, options);
    std::int64_t tick = 0;
    for (int day = 2; day <= options.days; ++day) {
        std::swap(before, composed);
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < kTicksPerDay; ++n, ++tick) {
            tickOptions.seed = options.seed + static_cast<std::uint32_t>(tick);
            tickOptions.now = UtcCalendar(options.seed + tick * kGardenInterval * 60);
            GrowthTick(&window, *canvas, "", kRequestedSteps, tickOptions);
        }
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        canvas->ComposeCanvas(composed);
        if (day == 7 || day == 30 || day == 90 || day == 365 || day == options.days) {
            Report(day, *canvas, spent.count() / kTicksPerDay, before, composed, options);
        }
    }
    return 0;
}
