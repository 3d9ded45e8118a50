// The commands that lay out a garden, end to end: new-canvas makes an empty canvas as the
// new-canvas dialog does, plant puts copies of a tree file on it as map clicks do (slots,
// positions, count), and refusals (a full canvas, a bad tree file) write nothing.
#include <gtest/gtest.h>

#include "cli/CliFixture.h"
#include "imaging/PngFile.h"

namespace {

// A tree file from the source tree's data, used where the planted tree must be a grounded one.
const std::string kSakura = std::string(SYLVOSEER_SOURCE_DIR) + "/data/trees/sakura.ki";

}  // namespace

class CliPlant : public CliFixture {
protected:
    // An empty 200 x 100 canvas and the built-in tree (a free tree) as a tree file.
    void Garden()
    {
        // Both files use seed 1, so every test built on Garden starts from the same canvas and
        // tree.
        Run({"new-canvas", "--seed", "1", "--width", "200", "--height", "100", "--out", "c.qob"});
        Run({"default-tree", "--seed", "1", "--out", "t.ki"});
    }
};

TEST_F(CliPlant, NewCanvasIsEmptyWithTheChosenSizeColourAndInterval)
{
    // Two runs with the same arguments must give byte-identical files, so the seed fixes
    // everything time-dependent.
    Run({"new-canvas", "--seed", "86400", "--width", "64", "--height", "48", "--colour", "0x112233",
         "--interval", "30", "--out", "a.qob"});
    Run({"new-canvas", "--seed", "86400", "--width", "64", "--height", "48", "--colour", "0x112233",
         "--interval", "30", "--out", "b.qob"});
    EXPECT_EQ(ReadWholeFile(TempPath("a.qob")), ReadWholeFile(TempPath("b.qob")));
    const auto canvas = LoadCanvas("a.qob");
    EXPECT_EQ(canvas->canvasExists, 1);
    EXPECT_EQ(canvas->treeLayer.width, 64);
    EXPECT_EQ(canvas->treeLayer.height, 48);
    EXPECT_EQ(canvas->treeCount, 0);
    EXPECT_EQ(canvas->updateInterval, 30);
    EXPECT_EQ(canvas->backgroundColour, 0x112233U);
    EXPECT_EQ(canvas->backgroundImageFlag, 0);
    // 86400 is 24 × 3600, a day of seconds; the expected year 1970 and day 2 follow from reading
    // the seed as seconds since the epoch.
    EXPECT_EQ(canvas->lastDailyUpdate.year, 1970);
    EXPECT_EQ(canvas->lastDailyUpdate.day, 2);
    // Every slot of a new canvas is empty.
    for (const MTree& tree : canvas->slots) {
        EXPECT_EQ(tree.status, 0);
    }
    // Background memory bytes are blue, green, red; the mask lets all of it show.
    EXPECT_EQ(canvas->backgroundLayer.pixels.begin()[0], 0x11);
    // Byte 2 is red, the 0x33 of colour 0x112233, in the blue, green, red order.
    EXPECT_EQ(canvas->backgroundLayer.pixels.begin()[2], 0x33);
    // The last mask byte, index 64 × 48 − 1 = 3071, is 255: nothing covers the background there.
    EXPECT_EQ(canvas->coverMask.begin()[64 * 48 - 1], 255);
}

TEST_F(CliPlant, NewCanvasTilesABackgroundPicture)
{
    MImage picture;
    picture.SetSizeFilled(3, 2, 0);
    // The first byte of a pixel is its blue, so only pixel (2, 0) of the 3 × 2 picture has blue
    // 200.
    picture.pixels.begin()[picture.PixelOffset(2, 0)] = 200;  // top right, blue
    ASSERT_EQ(WRITE_PNG(nullptr, TempPath("tile.png"), picture), 0);
    Run({"new-canvas", "--width", "7", "--height", "4", "--background", "tile.png", "--out",
         "c.qob"});
    const auto canvas = LoadCanvas("c.qob");
    EXPECT_EQ(canvas->backgroundImageFlag, 1);
    // The canvas stores the picture's full path even though a relative name was given.
    EXPECT_EQ(canvas->backgroundImagePath, TempPath("tile.png"));
    const MImage& background = canvas->backgroundLayer;
    // Tiling repeats the 3 × 2 picture: pixel (5, 2) maps to (5 mod 3, 2 mod 2) = (2, 0), which
    // has blue 200, while (4, 2) maps to (1, 0), which has blue 0.
    EXPECT_EQ(background.pixels.begin()[background.PixelOffset(5, 2)], 200);
    EXPECT_EQ(background.pixels.begin()[background.PixelOffset(4, 2)], 0);
}

TEST_F(CliPlant, NewCanvasRefusesBadValuesAndMissingPictures)
{
    // An interval of 1441, a width of 0 and a missing --out are all usage errors with status 2.
    // The missing picture is a failure with status 1 and leaves no canvas behind.
    EXPECT_EQ(RunCli({"new-canvas", "--interval", "1441", "--out", "c.qob"}, tempDir).exitStatus,
              2);
    EXPECT_EQ(RunCli({"new-canvas", "--width", "0", "--out", "c.qob"}, tempDir).exitStatus, 2);
    EXPECT_EQ(RunCli({"new-canvas"}, tempDir).exitStatus, 2);
    const CliRun missing =
        RunCli({"new-canvas", "--background", "gone.png", "--out", "c.qob"}, tempDir);
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(TempPath("c.qob")));
}

TEST_F(CliPlant, EachPointTakesTheNextFreeSlotBroughtIntoTheCanvas)
{
    Garden();
    // Points wrap into the 200 × 100 canvas: (−5, 130) becomes (−5 + 200, 130 mod 100) = (195,
    // 30). Slot 0 stays empty, so the first tree goes to slot 1.
    const CliRun run = Run({"plant", "t.ki", "c.qob", "--at", "10,20", "--at", "-5,130", "--seed",
                            "3", "--out", "p.qob"});
    EXPECT_EQ(run.out, "slot 1 at 10,20\nslot 2 at 195,30\n");
    const auto canvas = LoadCanvas("p.qob");
    EXPECT_EQ(canvas->treeCount, 2);
    EXPECT_EQ(canvas->slots[0].status, 0);
    for (const int slot : {1, 2}) {
        EXPECT_EQ(canvas->slots[slot].status, 1);
        // A freshly planted tree is at program position 0 with the tree file's 49 items.
        EXPECT_EQ(canvas->slots[slot].programPos, 0U);
        EXPECT_EQ(canvas->slots[slot].itemCount(), 49U);
    }
    EXPECT_EQ(canvas->slots[2].startX, 195);
    EXPECT_EQ(canvas->slots[2].startY, 30);
    EXPECT_EQ(canvas->slots[3].status, 0);

    // Planting again in place fills the next slots; the trees already there stay.
    Run({"plant", "t.ki", "p.qob", "--at", "1,1"});
    EXPECT_EQ(LoadCanvas("p.qob")->treeCount, 3);
    EXPECT_EQ(LoadCanvas("p.qob")->slots[3].startX, 1);
}

TEST_F(CliPlant, AGroundedTreeGoesToTheBottomRow)
{
    Garden();
    const CliRun run = Run({"plant", kSakura, "c.qob", "--at", "50,10", "--seed", "1"});
    // The grounded tree's y of 10 is moved to 99, the bottom row of a canvas 100 high, and its
    // direction becomes 90.
    EXPECT_EQ(run.out, "slot 1 at 50,99\n");
    EXPECT_EQ(LoadCanvas("c.qob")->slots[1].Eda.direction, 90);
}

TEST_F(CliPlant, RandomPointsFollowTheSeed)
{
    Garden();
    // Equal seeds give equal points and equal files; seed 10 gives other points. Four trees fill
    // slots 1 to 4.
    const CliRun a =
        Run({"plant", "t.ki", "c.qob", "--random", "4", "--seed", "9", "--out", "a.qob"});
    const CliRun b =
        Run({"plant", "t.ki", "c.qob", "--random", "4", "--seed", "9", "--out", "b.qob"});
    const CliRun c =
        Run({"plant", "t.ki", "c.qob", "--random", "4", "--seed", "10", "--out", "c2.qob"});
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    EXPECT_EQ(ReadWholeFile(TempPath("a.qob")), ReadWholeFile(TempPath("b.qob")));
    EXPECT_EQ(LoadCanvas("a.qob")->treeCount, 4);
    EXPECT_NE(a.out.find("slot 4 at "), std::string::npos) << a.out;
}

TEST_F(CliPlant, AFullCanvasGetsTheMessageAndNothingIsWritten)
{
    Garden();
    // 98 random trees are planted first; the request for two more is then refused as a whole.
    Run({"plant", "t.ki", "c.qob", "--random", "98", "--seed", "2"});
    const std::string before = ReadWholeFile(TempPath("c.qob"));
    const CliRun full = RunCli({"plant", "t.ki", "c.qob", "--at", "1,1", "--at", "2,2"}, tempDir);
    EXPECT_EQ(full.exitStatus, 1);
    EXPECT_NE(full.err.find("キャンバスの樹がいっぱいです。これ以上植えられません。"),
              std::string::npos)
        << full.err;
    // The refusal prints no slot lines, and the canvas stays byte for byte as it was, still
    // holding 98 trees.
    EXPECT_TRUE(full.out.empty());
    EXPECT_EQ(ReadWholeFile(TempPath("c.qob")), before);
    EXPECT_EQ(LoadCanvas("c.qob")->treeCount, 98);
}

TEST_F(CliPlant, ABadTreeFileGetsItsMessageAndNothingIsWritten)
{
    Garden();
    WriteWholeFile(TempPath("bad.ki"), "short");
    const std::string before = ReadWholeFile(TempPath("c.qob"));
    const CliRun bad =
        RunCli({"plant", "bad.ki", "c.qob", "--at", "1,1", "--out", "o.qob"}, tempDir);
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_NE(bad.err.find("このファイルには対応していません。LoadKi"), std::string::npos)
        << bad.err;
    EXPECT_FALSE(std::filesystem::exists(TempPath("o.qob")));
    EXPECT_EQ(ReadWholeFile(TempPath("c.qob")), before);

    // No point, a point without its y, or no canvas file are each usage errors with status 2.
    EXPECT_EQ(RunCli({"plant", "t.ki", "c.qob"}, tempDir).exitStatus, 2);
    EXPECT_EQ(RunCli({"plant", "t.ki", "c.qob", "--at", "1"}, tempDir).exitStatus, 2);
    EXPECT_EQ(RunCli({"plant", "t.ki", "--at", "1,1"}, tempDir).exitStatus, 2);
}
