// The headless tick of a canvas file against the other paths that read it (the export's and the
// window's load): whatever layout the canvas picture has, every path has the same outcome, and a
// tick writes what loading the file whole and ticking it gives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/CanvasFileGrowth.h"
#include "canvas/GrowthTick.h"
#include "engine/TreeMakers.h"
#include "imaging/FileHandle.h"
#include "imaging/PngBandStream.h"
#include "imaging/Random.h"
#include "support/BandStreams.h"
#include "support/PngChunkBytes.h"
#include "support/TestPlatform.h"

namespace {

constexpr std::uint32_t kSeed = 21;

struct PictureCase {
    const char* label;
    bool valid;
    // The canvas picture's stream for a canvas of this picture (the project's own for reference).
    std::string (*stream)(const MImage& image, const MBytes& mask, const std::string& ours);
};

std::string Shaped(const MImage& image, const MBytes& mask, BandStreamShape shape)
{
    return ForeignBandStream(image, mask, shape);
}

// The project's stream without its band record, as written before the record existed.
std::string WithoutRecord(const std::string& ours)
{
    const std::size_t record = ours.find("bnDL");
    return ours.substr(0, record - 4) + ours.substr(record + 4 + ChunkDataLength(ours, record) + 4);
}

std::string ChecksumFlipped(const std::string& ours)
{
    std::string bytes = ours;
    const std::size_t last = bytes.rfind("IDAT");
    const std::size_t checksum = last + 4 + ChunkDataLength(bytes, last) - 1;
    bytes[checksum] = static_cast<char>(bytes[checksum] ^ 0x01);
    MatchChunkCrc(bytes, last);
    return bytes;
}

const PictureCase kCases[] = {
    {"Project", true, [](const MImage&, const MBytes&, const std::string& ours) { return ours; }},
    {"ProjectWithoutRecord", true,
     [](const MImage&, const MBytes&, const std::string& ours) { return WithoutRecord(ours); }},
    {"RefersBack", true,
     [](const MImage& i, const MBytes& m, const std::string&) {
         return Shaped(i, m, {true, false, 0, false, ""});
     }},
    {"RefersBackWithARecord", true,
     [](const MImage& i, const MBytes& m, const std::string&) {
         return Shaped(i, m, {true, false, 0, true, ""});
     }},
    {"FirstRowUp", true,
     [](const MImage& i, const MBytes& m, const std::string&) {
         return Shaped(i, m, {false, true, 0, false, ""});
     }},
    {"BoundaryOneByteOff", true,
     [](const MImage& i, const MBytes& m, const std::string&) {
         return Shaped(i, m, {false, false, 1, true, ""});
     }},
    {"ChecksumFlipped", false,
     [](const MImage&, const MBytes&, const std::string& ours) { return ChecksumFlipped(ours); }},
    {"WidthOf704643075", false,
     [](const MImage&, const MBytes&, const std::string&) {
         return HugeHeaderStream(704643075, 1, 8);
     }},
    {"WidthOf704643075At16Bits", false,
     [](const MImage&, const MBytes&, const std::string&) {
         return HugeHeaderStream(704643075, 1, 16);
     }},
    {"SidesOf4294967295", false,
     [](const MImage&, const MBytes&, const std::string&) {
         return HugeHeaderStream(4294967295u, 4294967295u, 8);
     }},
};

// Where the trees stand and how far they grow.
struct Growth {
    std::vector<std::array<int, 2>> places;  // x, y (screen rows)
    int steps;
    std::int64_t ticks;
};

class CanvasFileGrowthTest : public TestPlatform,
                             public ::testing::WithParamInterface<PictureCase> {
protected:
    // A canvas of growing trees over a picture with rows repeated a band apart; the file the
    // project writes of it, and the same file with its picture's stream replaced.
    std::string CanvasFile(const Growth& trees)
    {
        MCanvas canvas;
        canvas.CreateCanvas(nullptr, 40, 5 * PngBandCache::kBandRows + 7, 0x00E0D0C0, 0, MImage{},
                            30);
        MakeBandTestPicture(canvas.treeLayer.width, canvas.treeLayer.height, canvas.treeLayer,
                            canvas.coverMask);
        for (std::size_t slot = 0; slot < trees.places.size(); ++slot) {
            const auto [x, y] = trees.places[slot];
            BuildDefaultTree(canvas.slots[slot], x, y, 90);
            canvas.slots[slot].status = 1;
        }
        canvas.treeCount = static_cast<std::int32_t>(trees.places.size());
        const std::string path = TempPath("source.qob");
        EXPECT_EQ(SaveKi3(nullptr, canvas, path), 0);
        const std::string saved = ReadWholeFile(path);
        const std::size_t picture = saved.find("\x89PNG");
        return saved.substr(0, picture) +
               GetParam().stream(canvas.treeLayer, canvas.coverMask, saved.substr(picture));
    }

    void ExpectEveryPathAgrees(const Growth& trees);
};

// The planes of a canvas file loaded whole (0 and the planes, or the reader's failure).
int LoadWhole(const std::string& path, MCanvas& canvas)
{
    FileHandle file = OpenStream(path, "rb");
    CanvasFileOptions options;
    options.background = BackgroundPlane::Skip;
    return Load_QOB(nullptr, canvas, file.get(), options);
}

bool SamePlanes(const MCanvas& a, const MCanvas& b)
{
    return a.treeLayer.width == b.treeLayer.width && a.treeLayer.height == b.treeLayer.height &&
           std::equal(a.treeLayer.pixels.begin(), a.treeLayer.pixels.end(),
                      b.treeLayer.pixels.begin(), b.treeLayer.pixels.end()) &&
           std::equal(a.coverMask.begin(), a.coverMask.end(), b.coverMask.begin(),
                      b.coverMask.end());
}

}  // namespace

void CanvasFileGrowthTest::ExpectEveryPathAgrees(const Growth& trees)
{
    const std::string path = TempPath("canvas.qob");
    WriteWholeFile(path, CanvasFile(trees));

    // The window's load and the export's (the tool reads the file whole with Load_QOB).
    MCanvas windowCanvas;
    EXPECT_EQ(OpenCanvas(nullptr, windowCanvas, path) == 0, GetParam().valid);
    MCanvas exported;
    EXPECT_EQ(LoadWhole(path, exported) == 0, GetParam().valid);
    if (!GetParam().valid) {
        EXPECT_EQ(exported.treeLayer.pixels.length, 0);
        EXPECT_EQ(windowCanvas.treeLayer.pixels.length, 0);
    }

    // The headless tick.
    MCanvas ticked;
    CanvasFileGrowth growth;
    CanvasGrowthRun run;
    run.seed = kSeed;
    run.steps = trees.steps;
    run.ticks = trees.ticks;
    FileHandle in = OpenStream(path, "rb");
    const CanvasGrowthResult result = growth.Grow(nullptr, ticked, in.get(), run);
    EXPECT_EQ(result, GetParam().valid ? CanvasGrowthResult::Grown : CanvasGrowthResult::Refused);
    if (result != CanvasGrowthResult::Grown) {
        return;
    }
    const std::string out = TempPath("out.qob");
    {
        FileHandle file = OpenStream(out, "wb");
        ASSERT_EQ(WriteCanvas(nullptr, ticked, file.get(), growth.WriteOptions()), 0);
    }

    // Loaded whole and ticked, the same seeds.
    MCanvas reference;
    SeedRandom(kSeed);
    ASSERT_EQ(LoadWhole(path, reference), 0);
    GrowthTickOptions options;
    options.mutantPrompt = false;
    for (std::int64_t i = 0; i < trees.ticks; ++i) {
        options.seed = static_cast<std::uint32_t>(kSeed + i);
        GrowthTick(nullptr, reference, "", trees.steps, options);
    }
    ASSERT_FALSE(SamePlanes(reference, windowCanvas));  // the trees grew

    // What the tick wrote loads on every path to the planes of load-then-tick, and carries the
    // band record from then on.
    MCanvas written;
    ASSERT_EQ(LoadWhole(out, written), 0);
    EXPECT_TRUE(SamePlanes(written, reference));
    MCanvas writtenInWindow;
    EXPECT_EQ(OpenCanvas(nullptr, writtenInWindow, out), 0);
    EXPECT_TRUE(SamePlanes(writtenInWindow, reference));
    EXPECT_NE(ReadWholeFile(out).find("bnDL"), std::string::npos);
}

TEST_P(CanvasFileGrowthTest, TickExportAndWindowAgreeAndATickWritesWhatLoadThenTickGives)
{
    ExpectEveryPathAgrees({{{5, 10}, {20, 50}, {35, 80}}, 80, 2});
}

// One step of one tree in the top band redraws that band alone; the band below, kept, may refer
// back into the rows the tree redrew (where another writer let it) and is then not copied as it
// was.
TEST_P(CanvasFileGrowthTest, ATickThatRedrawsOneBandWritesWhatLoadThenTickGives)
{
    ExpectEveryPathAgrees({{{20, 8}}, 1, 1});
}

INSTANTIATE_TEST_SUITE_P(Pictures, CanvasFileGrowthTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.label); });
