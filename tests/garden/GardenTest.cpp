// The garden's rules without a window: a new garden is on the disk before it is first shown;
// every way of putting another canvas in its place keeps the old garden in the gardens folder
// first; a save under a name never takes the program's automatic files; closing writes what
// exitSaveMode says. The command target stands in for the window: its wallpaper command shows
// the garden as the window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "canvas/CanvasDialogs.h"
#include "canvas/CanvasFile.h"
#include "canvas/SampleGarden.h"
#include "canvas/TreeParts.h"
#include "engine/TreeMakers.h"
#include "garden/Garden.h"
#include "garden/KeptGardens.h"
#include "parts/PartLibrary.h"
#include "platform/CommandTarget.h"
#include "settings/ProcessValues.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWallpaperCommand = 40005;

std::vector<std::uint8_t> Bytes(const MBytes& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// What the window does with the garden's commands: the wallpaper command composes and saves,
// and the test notes what "default.qob" held when the picture was first shown.
class ShowingWindow : public CommandTarget {
public:
    explicit ShowingWindow(Garden& garden) : garden_(garden) {}
    void HandleCommand(int command) override
    {
        if (command == kWallpaperCommand) {
            const MImage& picture = garden_.ComposeAndSave(this);
            shown.push_back(picture.width);
        }
    }
    std::vector<int> shown;  // the width of each picture shown

private:
    Garden& garden_;
};

class GardenTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        const fs::path data = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
        fs::create_directory_symlink(data / "imga", tempDir / "imga");
        fs::create_directory_symlink(data / "trees", tempDir / "trees");
        SetProgramFolder(tempDir.string() + "/");
        InitInfo() = MInitInfo{};
    }

    // A canvas w wide with the default tree live in slot 0, saved at `name`.
    void WriteCanvas(const std::string& name, int w)
    {
        MCanvas canvas;
        canvas.CreateCanvas(nullptr, w, 40, 0x405060, 0, MImage(), 30);
        LoadPartsFromInfo(canvas.slots[0], nullptr, {1, 1, 1, 1}, ProgramFolder(),
                          kDefaultPartInfoFiles);
        BuildDefaultTree(canvas.slots[0], w / 2, 39, 90);
        canvas.slots[0].status = 1;
        canvas.treeCount = 1;
        ASSERT_EQ(SaveKi3(nullptr, canvas, TempPath(name)), 0);
    }

    // The canvas a file holds (an empty one when it cannot be read).
    static MCanvas Read(const std::string& path)
    {
        MCanvas canvas;
        EXPECT_EQ(OpenCanvas(nullptr, canvas, path), 0) << path;
        return canvas;
    }

    // The widths of the canvases kept in the gardens folder, oldest first.
    std::vector<int> KeptWidths() const
    {
        std::vector<int> widths;
        for (const std::string& path : KeptGardens(ProgramFolder())) {
            widths.push_back(Read(path).treeLayer.width);
        }
        return widths;
    }

    Garden garden;
    ShowingWindow window{garden};
};

// The first garden reaches "default.qob" as soon as its first plants stand: a program ended
// while its first day grows (a second or more) leaves a garden the next start resumes. The grown
// garden is written before it is first shown, and is the garden the tool makes from that seed.
TEST_F(GardenTest, TheFirstGardenIsOnTheDiskBeforeItsFirstDayGrows)
{
    SampleGardenPlan plan;
    plan.width = 160;
    plan.height = 90;
    plan.programFolder = ProgramFolder();
    plan.seed = 7;
    MCanvas alone;
    MakeSampleGarden(nullptr, alone, plan);

    ASSERT_TRUE(garden.StartSampleGarden(&window, plan));
    EXPECT_TRUE(window.shown.empty());
    const MCanvas planted = Read(TempPath("default.qob"));
    EXPECT_EQ(planted.treeLayer.width, 160);
    EXPECT_GE(planted.treeCount, 4);
    EXPECT_LT(planted.treeCount, garden.Canvas().treeCount) << "climbers on plants come later";
    EXPECT_NE(Bytes(planted.treeLayer.pixels), Bytes(garden.Canvas().treeLayer.pixels));
    Garden next;
    ASSERT_TRUE(next.Resume(&window));
    EXPECT_TRUE(next.Exists());

    const MImage& picture = garden.ComposeAndSave(&window);
    EXPECT_EQ(picture.width, 160);
    const MCanvas grown = Read(TempPath("default.qob"));
    EXPECT_EQ(grown.treeCount, garden.Canvas().treeCount);
    EXPECT_GE(grown.treeCount, 6);
    EXPECT_EQ(Bytes(grown.treeLayer.pixels), Bytes(garden.Canvas().treeLayer.pixels));
    EXPECT_EQ(Bytes(grown.coverMask), Bytes(garden.Canvas().coverMask));
    EXPECT_EQ(garden.Canvas().treeCount, alone.treeCount);
    EXPECT_EQ(Bytes(garden.Canvas().treeLayer.pixels), Bytes(alone.treeLayer.pixels));
    EXPECT_TRUE(platform.messages.empty());
}

// A new canvas with the default tree: the empty canvas is on the disk before the wallpaper shows
// it, and the grown tree as soon as it has grown.
TEST_F(GardenTest, ANewCanvasIsOnTheDiskWithItsGrownTree)
{
    ASSERT_TRUE(garden.StartNew(&window, 320, 240, 0x203040, 30, GrowthTickOptions{}));
    EXPECT_EQ(window.shown, std::vector<int>{320});
    const MCanvas saved = Read(TempPath("default.qob"));
    EXPECT_EQ(saved.treeLayer.width, 320);
    EXPECT_GT(std::count_if(saved.treeLayer.pixels.begin(), saved.treeLayer.pixels.end(),
                            [](std::uint8_t byte) { return byte != 0; }),
              0);
    EXPECT_EQ(Bytes(saved.treeLayer.pixels), Bytes(garden.Canvas().treeLayer.pixels));
    EXPECT_TRUE(KeptGardens(ProgramFolder()).empty()) << "there was no garden to keep";
}

// Each way of putting another canvas in the garden's place, after the garden of "default.qob"
// (64 wide) was resumed and grew: the garden as it had grown is kept, the new canvas grows in
// "default.qob".
struct ReplaceCase {
    const char* name;
    std::function<bool(Garden& garden, CommandTarget* window, const std::string& other)> replace;
    int newWidth;
};

class GardenReplaceTest : public GardenTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(GardenReplaceTest, TheOldGardenIsKeptFirst)
{
    WriteCanvas("default.qob", 64);
    WriteCanvas("other.qob", 80);
    ASSERT_TRUE(garden.Resume(&window));
    garden.GrowOneUpdate(&window, 200, GrowthTickOptions{});
    const std::vector<std::uint8_t> grown = Bytes(garden.Canvas().treeLayer.pixels);
    ASSERT_TRUE(std::any_of(grown.begin(), grown.end(), [](std::uint8_t b) { return b != 0; }));
    platform.localTime = LocalTime{2026, 5, 0, 3, 10, 20, 30, 0};

    ASSERT_TRUE(GetParam().replace(garden, &window, TempPath("other.qob")));
    const std::vector<std::string> kept = KeptGardens(ProgramFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::path(kept[0]).filename(), "garden-2026-05-03-102030.qob");
    EXPECT_TRUE(Bytes(Read(kept[0]).treeLayer.pixels) == grown);
    EXPECT_EQ(garden.Canvas().treeLayer.width, GetParam().newWidth);
    garden.SaveDefault(&window);
    EXPECT_EQ(Read(TempPath("default.qob")).treeLayer.width, GetParam().newWidth);
    EXPECT_EQ(ReadWholeFile(TempPath("other.qob")).empty(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GardenReplaceTest,
    ::testing::Values(ReplaceCase{"OpenAnotherCanvas",
                                  [](Garden& g, CommandTarget* w, const std::string& other) {
                                      return g.Open(w, other) == 0;
                                  },
                                  80},
                      ReplaceCase{"NewDefaultTree",
                                  [](Garden& g, CommandTarget* w, const std::string&) {
                                      return g.StartNew(w, 600, 500, 0, 0, GrowthTickOptions{});
                                  },
                                  600},
                      // The new-canvas dialog makes its canvas itself once the garden was kept.
                      ReplaceCase{"NewCanvasDialog",
                                  [](Garden& g, CommandTarget* w, const std::string&) {
                                      if (!g.KeepBeforeReplace(w)) {
                                          return false;
                                      }
                                      g.Canvas().CreateCanvas(w, 32, 32, 0, 0, MImage(), 30);
                                      return true;
                                  },
                                  32}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GardenTest, OpeningTheGardensOwnFileResumesItAndKeepsNothing)
{
    WriteCanvas("default.qob", 64);
    ASSERT_TRUE(garden.Resume(&window));
    EXPECT_EQ(garden.Open(&window, tempDir.string() + "/./default.qob"), 0);
    EXPECT_TRUE(KeptGardens(ProgramFolder()).empty());
    EXPECT_EQ(garden.Canvas().savedUnderName, 0);
    EXPECT_EQ(garden.Canvas().currentCanvasPath, "");
}

// A "default.qob" that could not be opened is kept too before a new canvas takes its place.
TEST_F(GardenTest, ADamagedGardenIsKeptBeforeANewOne)
{
    WriteWholeFile(TempPath("default.qob"), "damaged");
    EXPECT_TRUE(garden.Resume(&window));
    EXPECT_FALSE(garden.Exists());
    platform.messages.clear();
    ASSERT_TRUE(garden.StartNew(&window, 50, 40, 0, 30, GrowthTickOptions{}));
    const std::vector<std::string> kept = KeptGardens(ProgramFolder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadWholeFile(kept[0]), "damaged");
}

TEST_F(GardenTest, ASaveUnderANameRefusesTheAutomaticFiles)
{
    WriteCanvas("default.qob", 64);
    ASSERT_TRUE(garden.Resume(&window));
    const std::string garden0 = ReadWholeFile(TempPath("default.qob"));
    // The wallpaper's file is refused too, as an exported picture.
    platform.saveAnswers.push_back({true, TempPath("default.qob"), 1});
    platform.saveAnswers.push_back({true, TempPath("./default.bmp"), 3});
    platform.saveAnswers.push_back({true, TempPath("mine.qob"), 1});
    std::string folder;
    EXPECT_EQ(garden.SaveUnderName(&window, folder), 0);
    ASSERT_EQ(platform.saveRequests.size(), 3u);
    EXPECT_EQ(platform.saveRequests[0].initialName, "") << "default.qob is never proposed";
    EXPECT_EQ(platform.saveRequests[0].titleContext, "") << "the save command's title";
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(ReadWholeFile(TempPath("default.qob")), garden0);
    EXPECT_FALSE(fs::exists(TempPath("default.bmp")));
    EXPECT_EQ(garden.Canvas().currentCanvasPath, TempPath("mine.qob"));
    EXPECT_EQ(Read(TempPath("mine.qob")).treeLayer.width, 64);

    // Saving again goes to its own file without a dialog.
    EXPECT_EQ(garden.SaveUnderName(&window, folder), 0);
    EXPECT_EQ(platform.saveRequests.size(), 3u);
    // Save As asks again, under a title of its own in a translation.
    platform.saveAnswers.push_back({false, "", 1});
    EXPECT_EQ(garden.SaveAs(&window, folder), -1);
    ASSERT_EQ(platform.saveRequests.size(), 4u);
    EXPECT_EQ(platform.saveRequests[3].title, platform.saveRequests[0].title);
    EXPECT_EQ(platform.saveRequests[3].titleContext, kSaveAsTitleContext);
}

// Closing always writes "default.qob"; exitSaveMode 1 also the canvas's own file, or asks a
// name for a canvas without one (unless nobody may be asked); 0 and 2 leave the own file alone.
TEST_F(GardenTest, ClosingWritesTheGardenAndTheOwnFileOnlyWhenTold)
{
    WriteCanvas("default.qob", 64);
    WriteCanvas("other.qob", 80);
    const std::string other = ReadWholeFile(TempPath("other.qob"));
    ASSERT_EQ(garden.Open(&window, TempPath("other.qob")), 0);
    garden.GrowOneUpdate(&window, 200, GrowthTickOptions{});
    std::string folder;
    for (int mode : {0, 2}) {
        fs::remove(TempPath("default.qob"));
        EXPECT_TRUE(garden.SaveOnExit(&window, mode, folder, ExitQuestions::MayAsk));
        EXPECT_EQ(Read(TempPath("default.qob")).treeLayer.width, 80) << mode;
        EXPECT_EQ(ReadWholeFile(TempPath("other.qob")), other) << mode;
    }
    EXPECT_TRUE(garden.SaveOnExit(&window, 1, folder, ExitQuestions::MayAsk));
    EXPECT_EQ(ReadWholeFile(TempPath("other.qob")), ReadWholeFile(TempPath("default.qob")));
    EXPECT_TRUE(platform.saveRequests.empty());

    // A canvas without a file of its own: a word, then the dialog; Cancel stops the close.
    garden.Canvas().savedUnderName = 0;
    garden.Canvas().currentCanvasPath.clear();
    EXPECT_TRUE(garden.SaveOnExit(&window, 1, folder, ExitQuestions::NoneAsked));
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_FALSE(garden.SaveOnExit(&window, 1, folder, ExitQuestions::MayAsk));
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.messages.back().text, "保存するファイル名を指定してください。");
}

}  // namespace
