// The kept picture of a canvas: after growth ticks that mark their rows, and whatever happens to
// the canvas between them (new background settings, a new, resized or loaded canvas), each update
// gives, byte for byte, the picture a whole compose of the canvas gives.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/CanvasPicture.h"
#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/TreeParts.h"
#include "engine/TreeMakers.h"
#include "imaging/FileHandle.h"
#include "parts/PartLibrary.h"
#include "support/TestPlatform.h"

namespace {

constexpr std::uint32_t kColour = 0x00305070;
constexpr int kTicks = 5;
constexpr int kChangeAfterTick = 2;

const std::string& DataFolder()
{
    static const std::string folder = std::string(SYLVOSEER_SOURCE_DIR) + "/data/";
    return folder;
}

// A small picture of distinct bytes, to tile as a background.
MImage TilePicture()
{
    MImage tile;
    tile.SetSizeFilled(7, 5, 0);
    for (std::int64_t i = 0; i < tile.pixels.length; ++i) {
        tile.pixels.begin()[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    tile.path = "tile.bmp";
    return tile;
}

// The default tree with its library parts, live in slot 0 and grown at once.
void PlantDefaultTree(MCanvas& canvas)
{
    MTree& tree = canvas.slots[0];
    LoadPartsFromInfo(tree, nullptr, {1, 1, 1, 1}, DataFolder(), kDefaultPartInfoFiles);
    BuildDefaultTree(tree, canvas.treeLayer.width / 2, canvas.treeLayer.height - 1, 90);
    // Every loop point makes a tree, so the canvas fills with growing trees.
    tree.LoopRate = 100;
    tree.status = 1;
    canvas.SetTreeCount(1);
    GrowthTickOptions options;
    options.mutantPrompt = false;
    GrowNewTree(nullptr, canvas, "", options);
}

std::vector<std::uint8_t> Bytes(const MImage& image)
{
    return {image.pixels.begin(), image.pixels.end()};
}

struct PictureCase {
    const char* name;
    std::uint8_t imageFlag;  // the first background: 1 = the tile picture, 0 = the colour
    // What happens to the canvas between two ticks (nothing when empty).
    std::function<void(MCanvas& canvas, std::FILE* savedEarlier)> change;
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CanvasPictureTest : public TestPlatform, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(CanvasPictureTest, EveryUpdateEqualsAWholeCompose)
{
    const PictureCase& c = GetParam();
    MCanvas canvas;
    canvas.CreateCanvas(nullptr, 150, 110, kColour, c.imageFlag, TilePicture(), 30);
    PlantDefaultTree(canvas);
    const FileHandle saved(std::tmpfile());
    ASSERT_EQ(WriteCanvas(nullptr, canvas, saved.get()), 0);

    CanvasPicture picture;
    picture.Update(canvas);
    for (int tick = 1; tick <= kTicks; ++tick) {
        GrowthTickOptions options;
        options.mutantPrompt = false;
        options.seed = static_cast<std::uint32_t>(tick);
        options.changedRows = picture.Changes();
        const std::vector<std::uint8_t> before = Bytes(picture.Update(canvas));
        GrowthTick(nullptr, canvas, "", 200, options);
        if (tick == kChangeAfterTick && c.change) {
            c.change(canvas, saved.get());
        }
        MImage whole;
        canvas.ComposeCanvas(whole);
        const MImage& updated = picture.Update(canvas);
        EXPECT_EQ(updated.width, whole.width) << "tick " << tick;
        EXPECT_EQ(updated.height, whole.height) << "tick " << tick;
        ASSERT_EQ(Bytes(updated), Bytes(whole)) << "tick " << tick;
        // The ticks draw: a picture that never changed would prove nothing.
        EXPECT_NE(Bytes(updated), before) << "tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasPictureTest,
    ::testing::Values(
        PictureCase{"SolidColour", 0, {}}, PictureCase{"TiledPicture", 1, {}},
        PictureCase{"NewColour", 0,
                    [](MCanvas& canvas, std::FILE*) {
                        canvas.RebuildBackground(nullptr, 150, 110, 0x00A0B0C0, 0, MImage{}, 30);
                    }},
        PictureCase{"PictureInsteadOfColour", 0,
                    [](MCanvas& canvas, std::FILE*) {
                        canvas.RebuildBackground(nullptr, 150, 110, kColour, 1, TilePicture(), 30);
                    }},
        PictureCase{"ColourInsteadOfPicture", 1,
                    [](MCanvas& canvas, std::FILE*) {
                        canvas.RebuildBackground(nullptr, 150, 110, kColour, 0, MImage{}, 30);
                    }},
        PictureCase{"NewCanvasOfTheSameSize", 0,
                    [](MCanvas& canvas, std::FILE*) {
                        canvas.CreateCanvas(nullptr, 150, 110, kColour, 0, MImage{}, 30);
                        PlantDefaultTree(canvas);
                    }},
        PictureCase{"ResizedCanvas", 1,
                    [](MCanvas& canvas, std::FILE*) {
                        canvas.CreateCanvas(nullptr, 90, 130, kColour, 1, TilePicture(), 30);
                        PlantDefaultTree(canvas);
                    }},
        PictureCase{"LoadedCanvas", 0,
                    [](MCanvas& canvas, std::FILE* savedEarlier) {
                        std::rewind(savedEarlier);
                        ASSERT_EQ(Load_QOB(nullptr, canvas, savedEarlier), 0);
                    }}),
    [](const ::testing::TestParamInfo<PictureCase>& each) { return std::string(each.param.name); });

class CanvasPictureMarksTest : public TestPlatform {};

// Rows drawn on without being marked stay as they were: the update composes only what it is told
// (which is why every growth in the window marks its rows).
TEST_F(CanvasPictureMarksTest, UnmarkedRowsAreNotComposedAgain)
{
    MCanvas canvas;
    canvas.CreateCanvas(nullptr, 8, 4, kColour, 0, MImage{}, 30);
    CanvasPicture picture;
    const std::vector<std::uint8_t> first = Bytes(picture.Update(canvas));
    // Screen row 1 is memory row 2 of 4; row 3 is memory row 0.
    canvas.treeLayer.pixels.begin()[2 * canvas.treeLayer.stride] = 0xFF;
    canvas.treeLayer.pixels.begin()[0] = 0xFF;
    picture.Changes()->MarkWrapped(1, 1);
    std::vector<std::uint8_t> expected = first;
    expected[static_cast<std::size_t>(2 * canvas.treeLayer.stride)] = 0xFF;
    EXPECT_EQ(Bytes(picture.Update(canvas)), expected);
}

// A forgotten picture is composed whole, marked or not.
TEST_F(CanvasPictureMarksTest, AnInvalidatedPictureIsComposedWhole)
{
    MCanvas canvas;
    canvas.CreateCanvas(nullptr, 8, 4, kColour, 0, MImage{}, 30);
    CanvasPicture picture;
    picture.Update(canvas);
    canvas.treeLayer.pixels.begin()[0] = 0xFF;
    picture.Invalidate();
    MImage whole;
    canvas.ComposeCanvas(whole);
    EXPECT_EQ(Bytes(picture.Update(canvas)), Bytes(whole));
}

}  // namespace
