// The headless tick against loading then ticking: a canvas file grown by the tick (its picture's
// bands kept where the band record vouches for them, decoded as the trees touch them) must have
// the outcome of loading the file whole and growing it, and the file the tick writes must load
// back to the planes that growth gives. The input is grown as given (a wrong CRC on any chunk of
// the picture is refused alike), then with the embedded picture's chunk CRCs made to match, so
// that mutations reach its data.
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "canvas/CanvasFile.h"
#include "canvas/CanvasFileGrowth.h"
#include "canvas/GrowthTick.h"
#include "imaging/Random.h"

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kSteps = 40;

bool SamePlanes(const MCanvas& a, const MCanvas& b)
{
    return a.treeLayer.width == b.treeLayer.width && a.treeLayer.height == b.treeLayer.height &&
           std::equal(a.treeLayer.pixels.begin(), a.treeLayer.pixels.end(),
                      b.treeLayer.pixels.begin(), b.treeLayer.pixels.end()) &&
           std::equal(a.coverMask.begin(), a.coverMask.end(), b.coverMask.begin(),
                      b.coverMask.end());
}

int LoadWhole(const std::string& bytes, MCanvas& canvas)
{
    const MemoryInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    CanvasFileOptions options;
    options.background = BackgroundPlane::Skip;
    return Load_QOB(nullptr, canvas, input.stream(), options);
}

void CheckTick(const std::string& bytes)
{
    auto ticked = std::make_unique<MCanvas>();
    CanvasFileGrowth growth;
    CanvasGrowthRun run;
    run.seed = kSeed;
    run.steps = kSteps;
    const MemoryInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const CanvasGrowthResult result = growth.Grow(nullptr, *ticked, input.stream(), run);

    auto reference = std::make_unique<MCanvas>();
    SeedRandom(kSeed);
    const int loaded = LoadWhole(bytes, *reference);
    Check((loaded == 0) == (result != CanvasGrowthResult::Refused));
    Check(result != CanvasGrowthResult::PictureDamaged);  // a memory stream can be read again
    if (result != CanvasGrowthResult::Grown) {
        Check(result != CanvasGrowthResult::NoPicture || reference->canvasExists != 1);
        return;
    }
    Check(reference->canvasExists == 1);
    GrowthTickOptions options;
    options.mutantPrompt = false;
    options.seed = kSeed;
    GrowthTick(nullptr, *reference, "", kSteps, options);

    MemoryOutput out;
    Check(WriteCanvas(nullptr, *ticked, out.stream(), growth.WriteOptions()) == 0);
    auto written = std::make_unique<MCanvas>();
    Check(LoadWhole(out.Bytes(), *written) == 0);
    Check(SamePlanes(*written, *reference));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) {
        return 0;
    }
    const std::size_t picture = bytes.find("\x89PNG");
    CheckAlsoWithMatchedCrcs(std::move(bytes), picture, CheckTick);
    return 0;
}
