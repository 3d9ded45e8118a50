#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "canvas/GrowthTick.h"
#include "canvas/MCanvas.h"
#include "canvas/TreeParts.h"
#include "engine/GrowTree.h"
#include "engine/SampleTrees.h"
#include "engine/TreeMakers.h"
#include "imaging/Random.h"
#include "parts/PartLibrary.h"
#include "platform/CommandTarget.h"
#include "support/TestPlatform.h"

namespace {

class Window : public CommandTarget {
public:
    void HandleCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

// A small tree that fires `loopPoints` loop items one step apart and then, when tail > 0, walks a
// branch of `tail` steps; with GrowSpeed 100 a tick of 200 steps reaches all loop points.
MTree TinyTree(int loopPoints, int tail)
{
    MTree tree;
    tree.CopyPartImages(SamplePart(3, 3, 1), SamplePart(3, 3, 2), SamplePart(3, 3, 3),
                        SamplePart(3, 3, 4));
    tree.InitNewTree("tiny", 0, 0, 10, 10, 90);
    tree.GrowSpeed = 100;
    tree.LoopRate = 100;
    tree.HeniRate = 0;
    tree.AddBranchItem(0, 0, 0, 0);
    for (int n = 0; n < loopPoints; ++n) {
        tree.AddLoopItem(0, 1, 0, 0);
    }
    if (tail > 0) {
        tree.AddBranchItem(0, tail, 0, 0);
    }
    tree.status = 1;
    return tree;
}

std::vector<int> Statuses(const MCanvas& canvas, int first, int last)
{
    std::vector<int> statuses;
    for (int k = first; k <= last; ++k) {
        statuses.push_back(canvas.slots[k].status);
    }
    return statuses;
}

}  // namespace

class GrowthTickTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        previousFolder_ = std::filesystem::current_path();
        canvas = std::make_unique<MCanvas>();
        Planes(64, 48);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previousFolder_);
        TestPlatform::TearDown();
    }
    void Planes(int w, int h)
    {
        canvas->backgroundLayer.SetSizeFilled(w, h, 40);
        canvas->treeLayer.SetSizeFilled(w, h, 0);
        canvas->coverMask.AllocateFilled(w * h, 255);
    }
    void Plant(int slot, MTree tree)
    {
        canvas->slots[slot] = std::move(tree);
        canvas->IncrementTreeCount();
    }
    int Tick() { return GrowthTick(&window, *canvas, tempDir.string(), 200, options); }

    std::unique_ptr<MCanvas> canvas;
    Window window;
    GrowthTickOptions options;
    std::filesystem::path previousFolder_;
};

TEST_F(GrowthTickTest, WithoutLiveTreesTheTickSeedsResetsAndAsksForTheWallpaper)
{
    platform.nowSeconds = 1234567;
    canvas->slots[3].status = 2;
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(RandomState(), 1234567U);
    EXPECT_EQ(canvas->slots[3].status, 1);
    EXPECT_EQ(window.commands, (std::vector<int>{kCommandWallpaper}));
    EXPECT_EQ(std::filesystem::current_path(), tempDir);

    options.seed = 77;
    Tick();
    EXPECT_EQ(RandomState(), 77U);
}

TEST_F(GrowthTickTest, AnEndedTreeSpreadsIntoTheLowestFreeSlotOtherThanItsOwn)
{
    MTree tree = TinyTree(0, 0);  // ends when its only item fires
    tree.SpreadRate = 100;
    tree.SpreadNumRate = 1;
    Plant(0, std::move(tree));
    Tick();
    EXPECT_EQ(Statuses(*canvas, 0, 2), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(canvas->treeCount, 1);
    EXPECT_EQ(canvas->slots[1].itemCount(), 1U);
    EXPECT_EQ(canvas->slots[1].partHeld, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
}

TEST_F(GrowthTickTest, LoopTreesNeedRoomForAllTheTreesLoopPoints)
{
    for (const int loopPoints : {2, 1}) {
        canvas = std::make_unique<MCanvas>();
        Planes(64, 48);
        for (int k = 0; k < 98; ++k) {
            Plant(k, TinyTree(loopPoints, 1000));
        }
        Tick();
        // Two points and 98 trees leave no room; one point makes one tree, and then the count
        // of 99 leaves room for no more.
        const int made = loopPoints == 2 ? 0 : 1;
        EXPECT_EQ(canvas->treeCount, 98 + made) << loopPoints;
        EXPECT_EQ(canvas->slots[98].status, 2 * made) << loopPoints;
        EXPECT_EQ(canvas->slots[99].status, 0) << loopPoints;
    }
}

TEST_F(GrowthTickTest, ATreeMadeDuringTheTickWaitsForTheNextOne)
{
    for (const int k : {0, 1, 2, 3, 4, 6}) {
        Plant(k, TinyTree(0, 1000));
    }
    Plant(7, TinyTree(1, 1000));
    Tick();
    EXPECT_EQ(Statuses(*canvas, 0, 8), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(canvas->slots[5].programPos, 0U);
    EXPECT_EQ(canvas->slots[5].startX, canvas->slots[7].items[1].endX);
    EXPECT_EQ(canvas->treeCount, 8);

    Tick();
    EXPECT_GT(canvas->slots[5].programPos, 0U);
}

TEST_F(GrowthTickTest, LoopRateZeroStopsTheTickButNotANewTree)
{
    MTree tree = TinyTree(2, 1000);
    tree.LoopRate = 0;
    Plant(0, std::move(tree));
    Tick();
    EXPECT_EQ(canvas->treeCount, 1);
    EXPECT_EQ(canvas->slots[1].status, 0);

    canvas->slots[0].programPos = 0;
    canvas->slots[0].Eda.stepCount = 0;
    GrowNewTree(&window, *canvas, tempDir.string(), options);
    // 5000 steps end the tree and make a loop tree at each of its two points.
    EXPECT_EQ(Statuses(*canvas, 0, 3), (std::vector<int>{0, 2, 2, 0}));
    EXPECT_EQ(canvas->treeCount, 2);
}

TEST_F(GrowthTickTest, TheDefaultNewTreeEndsAndLeavesTwoLoopTrees)
{
    Planes(600, 500);
    MTree& first = canvas->slots[0];
    const std::string programFolder = std::string(SYLVOSEER_SOURCE_DIR) + "/data/";
    LoadPartsFromInfo(first, &window, {1, 1, 1, 1}, programFolder, kDefaultPartInfoFiles);
    BuildDefaultTree(first, 350, 350, 90);
    first.status = 1;
    canvas->SetTreeCount(1);
    options.mutantPrompt = false;
    MImage shown;
    EXPECT_EQ(GrowNewTree(&window, *canvas, programFolder, options, &shown), 0);

    // The 227 steps of the program fit the 400 that GrowSpeed 8 allows: slot 0 ends, having
    // fired its loop points at items 32 and 48.
    EXPECT_EQ(first.programPos, 49U);
    EXPECT_EQ(Statuses(*canvas, 0, 3), (std::vector<int>{0, 2, 2, 0}));
    EXPECT_EQ(canvas->treeCount, 2);
    const MTree& fromItem32 = canvas->slots[1];
    EXPECT_EQ(fromItem32.startX, first.items[32].endX);
    EXPECT_EQ(fromItem32.startY, first.items[32].endY);
    EXPECT_EQ(fromItem32.itemCount(), 16U);  // the subtree below item 2
    const MTree& fromItem48 = canvas->slots[2];
    EXPECT_EQ(fromItem48.startX, first.items[48].endX);
    EXPECT_EQ(fromItem48.itemCount(), 49U);  // the subtree below item 0: the whole program
    EXPECT_EQ(fromItem48.partHeld, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(window.commands.empty());  // no wallpaper
    EXPECT_EQ(shown.width, 600);
    EXPECT_EQ(shown.height, 500);

    // The program is 227 steps long: after 226 (a request of 2837 at GrowSpeed 8) and one more,
    // the last item has walked its 45 steps; the next call fires it and ends without a step.
    MTree probe;
    probe.CopyPartImages(*first.SlotImage(PartSlot::Hana), *first.SlotImage(PartSlot::Tsubomi),
                         *first.SlotImage(PartSlot::Happa), *first.SlotImage(PartSlot::Eda));
    BuildDefaultTree(probe, 350, 350, 90);
    SpawnRecord spawn;
    EXPECT_EQ(GrowTree(probe, canvas->treeLayer, canvas->coverMask, 2837, spawn), 0);
    EXPECT_EQ(GrowTree(probe, canvas->treeLayer, canvas->coverMask, 13, spawn), 0);
    EXPECT_EQ(probe.programPos, 48U);
    EXPECT_EQ(probe.Eda.stepCount, 45);
    EXPECT_EQ(GrowTree(probe, canvas->treeLayer, canvas->coverMask, 13, spawn), kProgramEnded);
    EXPECT_EQ(probe.Eda.stepCount, 45);
}
