// How the program starts its garden: the canvas kept in "default.qob" resumed, a canvas file
// named on the command line, a damaged canvas left alone, and the offer of a new garden on the
// first start.
#include <gtest/gtest.h>

#include <set>

#include "WindowFixture.h"
#include "canvas/CanvasFile.h"
#include "canvas/SampleGarden.h"
#include "cli/CliRun.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/window/GardenStart.h"
#include "imaging/BmpFile.h"
#include "imaging/PngFile.h"
#include "parts/PartLibrary.h"
#include "platform/SystemClock.h"
#include "platform/TextEncoding.h"

namespace {

class GardenStartTest : public WindowFixture {
protected:
    // A 64 x 48 canvas with the default tree live in slot 0 and a second tree in slot 3, saved
    // at `name` in the program folder.
    void WriteCanvas(const std::string& name, std::int32_t interval)
    {
        MCanvas canvas;
        canvas.CreateCanvas(nullptr, 64, 48, 0x405060, 0, MImage(), interval);
        LoadPartsFromInfo(canvas.slots[0], nullptr, {1, 1, 1, 1}, ProgramFolder(),
                          kDefaultPartInfoFiles);
        BuildDefaultTree(canvas.slots[0], 30, 40, 90);
        canvas.slots[0].status = 1;
        canvas.slots[3] = MTree();
        LoadPartsFromInfo(canvas.slots[3], nullptr, {1, 1, 1, 1}, ProgramFolder(),
                          kDefaultPartInfoFiles);
        BuildDefaultTree(canvas.slots[3], 10, 47, 90);
        canvas.slots[3].status = 1;
        canvas.treeCount = 2;
        std::filesystem::current_path(tempDir);
        ASSERT_EQ(SaveKi3(nullptr, canvas, TempPath(name)), 0);
    }

    void ExpectGardenOf(const std::string& name)
    {
        const MCanvas& canvas = window->Canvas();
        EXPECT_EQ(canvas.canvasExists, 1) << name;
        EXPECT_EQ(canvas.treeLayer.width, 64);
        EXPECT_EQ(canvas.treeLayer.height, 48);
        EXPECT_EQ(canvas.treeCount, 2);
        EXPECT_EQ(canvas.slots[0].status, 1);
        EXPECT_EQ(canvas.slots[3].status, 1);
        EXPECT_EQ(canvas.slots[3].startX, 10);
        EXPECT_TRUE(window->GrowthTimerRunning());
        EXPECT_EQ(window->KiNameDisplay().Text(), "オキナワマツバボタン");
    }
};

TEST_F(GardenStartTest, ResumesTheCanvasOfDefaultQob)
{
    WriteCanvas("default.qob", 30);
    Start();
    ExpectGardenOf("default.qob");
    // The automatic copy is no name the user chose: saving asks for one.
    EXPECT_EQ(window->Canvas().savedUnderName, 0);
    window->HandleCommand(kCmdSaveCanvas);
    EXPECT_EQ(platform.saveRequests.size(), 1u);
}

TEST_F(GardenStartTest, CanvasFileArgumentOpensThatCanvasUnderItsName)
{
    WriteCanvas("my garden.QOB", 30);
    Start("\"" + TempPath("my garden.QOB") + "\"");
    ExpectGardenOf("my garden.QOB");
    EXPECT_EQ(window->Canvas().savedUnderName, 1);
    EXPECT_EQ(window->Canvas().currentCanvasPath, TempPath("my garden.QOB"));
}

TEST_F(GardenStartTest, TreeFileArgumentDoesNotResumeTheCanvas)
{
    WriteCanvas("default.qob", 30);
    const std::string tree = WriteDefaultTree("oak.ki");
    Start(tree);
    EXPECT_EQ(window->Canvas().canvasExists, 0);
    EXPECT_GT(window->CurrentTree().itemCount(), 0u);
    EXPECT_FALSE(window->GrowthTimerRunning());
}

TEST_F(GardenStartTest, DailyCanvasRunsItsDueUpdateAtOnce)
{
    WriteCanvas("default.qob", 0);  // once a day; the file's last update is another day
    platform.localTime.day = 9;
    platform.wallpaper.setPaths.clear();
    Start();
    EXPECT_EQ(window->Canvas().lastDailyUpdate.day, 9);
    EXPECT_GE(platform.wallpaper.setPaths.size(), 2u);  // the load's, then the update's
}

TEST_F(GardenStartTest, DamagedDefaultQobIsReportedAndLeftAsItIs)
{
    WriteCanvas("default.qob", 30);
    std::string bytes = ReadWholeFile(TempPath("default.qob"));
    bytes.resize(40);  // the magic, the version and part of the schedule
    WriteWholeFile(TempPath("default.qob"), bytes);
    window = StartProgram("");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "このファイルには対応していません。Load_QOB");
    EXPECT_EQ(window->Canvas().canvasExists, 0);
    EXPECT_FALSE(window->GrowthTimerRunning());
    window->RunCloseProcedure();
    EXPECT_EQ(ReadWholeFile(TempPath("default.qob")), bytes);
}

TEST_F(GardenStartTest, WrongCanvasArgumentGetsTheCanvasReadersMessage)
{
    WriteWholeFile(TempPath("c.qob"), "velmoranoki_ki" + std::string(40, '\0'));
    window = StartProgram(TempPath("c.qob"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "このファイルはQOBファイルではありません。Load_QOB");
    EXPECT_EQ(window->Canvas().canvasExists, 0);
    EXPECT_EQ(window->CurrentTree().itemCount(), 0u);
}

class FirstStartTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        std::filesystem::create_directory_symlink(
            std::filesystem::path(SYLVOSEER_SOURCE_DIR) / "data" / "trees", tempDir / "trees");
    }

    // Starts as the program does, with the first message box answered `answer`.
    void StartAnswering(MessageAnswer reply)
    {
        platform.messageAnswers = {reply};
        window = StartProgram("");
    }

    void ExpectTheQuestionOnce()
    {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].caption, "はじめての起動");
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
        // The settings file now exists: the next start asks nothing.
        window.reset();
        platform.messages.clear();
        window = StartProgram("");
        EXPECT_TRUE(platform.messages.empty());
    }
};

TEST_F(FirstStartTest, YesGrowsAGardenOfTheDesktopsSizeAndMakesItTheWallpaper)
{
    StartAnswering(MessageAnswer::Yes);
    const MCanvas& canvas = window->Canvas();
    ASSERT_EQ(canvas.canvasExists, 1);
    const DesktopCanvas desktop = DesktopCanvasShape(window.get());
    EXPECT_EQ(QSize(canvas.treeLayer.width, canvas.treeLayer.height), desktop.size);
    EXPECT_EQ(canvas.renewal.Zoom(), desktop.zoom);
    EXPECT_TRUE(canvas.renewal.Tended());
    EXPECT_EQ(canvas.updateInterval, 30);
    EXPECT_EQ(canvas.renewal.HalfLife(), kGardenRenewalDays);
    EXPECT_TRUE(window->GrowthTimerRunning());
    // The window shows the tree of slot 0: the built-in tree, or a seedling that took its slot
    // once it had ended during the first day.
    EXPECT_GT(window->CurrentTree().itemCount(), 0u);
    EXPECT_EQ(window->KiNameDisplay().Text(), Cp932ToUtf8(window->CurrentTree().name));
    EXPECT_EQ(window->CurrentTree().hasHanaItem, 1);  // the previews show its flower and leaf
    EXPECT_EQ(window->CurrentTree().hasHappaItem, 1);
    // No question interrupts the garden's first day, nor its first weeks.
    EXPECT_EQ(InitInfo().noMutantPrompt, 1);

    // The desktop names no wallpaper here: a soft light background, never the black default.
    EXPECT_EQ(canvas.backgroundImageFlag, 0);
    EXPECT_EQ(canvas.backgroundColour, kGardenColour);

    // Every sample plant is on the canvas, grown through its first day at its own place.
    std::set<std::string> names;
    for (const MTree& tree : canvas.slots) {
        if (tree.status == 1 || tree.status == 2) {
            names.insert(Cp932ToUtf8(tree.name.c_str()));
        }
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_GE(canvas.treeCount, 6);
    long painted = 0;
    for (const std::uint8_t byte : canvas.coverMask) {
        painted += byte < 255 ? 1 : 0;
    }
    EXPECT_GT(painted, canvas.coverMask.length / 200);
    // The wallpaper is set once, with the garden grown.
    EXPECT_EQ(platform.wallpaper.setPaths.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(TempPath("default.bmp")));
    ExpectTheQuestionOnce();
}

TEST_F(FirstStartTest, TheGardenGrowsOnTheCurrentWallpapersPicture)
{
    MImage picture;
    picture.SetSizeFilled(40, 30, 0x7A);
    picture.FillBmpHeaders();
    // Outside the program folder, as the desktop's pictures are.
    const std::filesystem::path pictures = tempDir.string() + "-pictures";
    std::filesystem::create_directories(pictures);
    const std::string elsewhere = (pictures / "sea.png").string();
    ASSERT_EQ(WRITE_PNG(nullptr, elsewhere, picture), 0);
    platform.wallpaper.currentPath = elsewhere;
    StartAnswering(MessageAnswer::Yes);
    EXPECT_EQ(window->Canvas().backgroundImageFlag, 1);
    EXPECT_EQ(window->Canvas().backgroundImagePath, elsewhere);
    EXPECT_EQ(window->Canvas().backgroundColour, kGardenColour);  // should the picture go
    std::filesystem::remove_all(pictures);
}

TEST_F(FirstStartTest, AWallpaperThatCannotBeReadOrIsTheProgramsOwnGivesTheLightColour)
{
    for (const std::string& path : {TempPath("gone.png"), TempPath("default.bmp")}) {
        MImage picture;
        picture.SetSizeFilled(8, 8, 0x10);
        picture.FillBmpHeaders();
        if (path.ends_with(".bmp")) {
            ASSERT_EQ(WriteBmp(nullptr, path, picture), 0);
        }
        platform.wallpaper.currentPath = path;
        std::filesystem::remove(TempPath("sylvoseer.ini"));
        std::filesystem::remove(TempPath("default.qob"));
        window.reset();
        StartAnswering(MessageAnswer::Yes);
        EXPECT_EQ(window->Canvas().backgroundImageFlag, 0) << path;
        EXPECT_EQ(window->Canvas().backgroundColour, kGardenColour) << path;
        ASSERT_EQ(platform.messages.size(), 1u) << "only the question, no complaint: " << path;
        platform.messages.clear();
        window->RunCloseProcedure();
    }
}

// The window's growth update and the tool's tick at the same second grow the same garden, its
// renewal included: the canvas files they write are the same bytes.
TEST_F(FirstStartTest, TheWindowsUpdateAndTheToolsTickWriteTheSameBytes)
{
    constexpr std::int64_t kMade = 1700000000;
    constexpr std::int64_t kUpdate = kMade + 24 * 60 * 60 + 1800;  // a new day: the paint fades
    const CliRun made =
        RunCli({"new-canvas", "--garden", "--seed", std::to_string(kMade), "--width", "320",
                "--height", "200", "--program-folder", tempDir.string(), "--out", "garden.qob"},
               tempDir);
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    const CliRun ticked = RunCli(
        {"tick", "--seed", std::to_string(kUpdate), "garden.qob", "--out", "tool.qob"}, tempDir);
    ASSERT_EQ(ticked.exitStatus, 0) << ticked.err;

    std::filesystem::copy_file(TempPath("garden.qob"), TempPath("default.qob"));
    platform.nowSeconds = kUpdate;
    platform.localTime = UtcCalendar(kUpdate);
    window = StartProgram("");
    InitInfo().noMutantPrompt = 1;
    window->HandleCommand(kCmdIntervalUpdate);
    window->RunCloseProcedure();
    const std::string bytes = ReadWholeFile(TempPath("default.qob"));
    EXPECT_EQ(bytes, ReadWholeFile(TempPath("tool.qob")));
    EXPECT_NE(bytes, ReadWholeFile(TempPath("garden.qob")));
    MCanvas grown;
    ASSERT_EQ(OpenCanvas(nullptr, grown, TempPath("default.qob")), 0);
    EXPECT_EQ(grown.lastDailyUpdate.day, UtcCalendar(kUpdate).day) << "renewed on the new day";
}

// The program may end in any way while the question is open, and after Yes until the garden is
// on the disk: the next start is a first start again, whichever the answer.
TEST_F(FirstStartTest, AStartEndedBeforeItsAnswerAsksAgain)
{
    for (const MessageAnswer reply : {MessageAnswer::No, MessageAnswer::Yes}) {
        std::filesystem::remove(TempPath("sylvoseer.ini"));
        std::filesystem::remove(TempPath("default.qob"));
        bool firstStartWhileAsking = false;
        platform.whileShowing = [&] { firstStartWhileAsking = IsFirstStart(); };
        window.reset();
        StartAnswering(reply);
        EXPECT_TRUE(firstStartWhileAsking);
        EXPECT_FALSE(IsFirstStart()) << "the answer is kept";
        platform.messages.clear();
    }
}

TEST_F(FirstStartTest, NoStartsEmpty)
{
    StartAnswering(MessageAnswer::No);
    EXPECT_EQ(window->Canvas().canvasExists, 0);
    EXPECT_FALSE(window->GrowthTimerRunning());
    EXPECT_TRUE(platform.wallpaper.setPaths.empty());
    ExpectTheQuestionOnce();
}

TEST_F(FirstStartTest, PlantButtonStartsAmongTheSampleTreesUntilAFolderIsRemembered)
{
    StartAnswering(MessageAnswer::No);
    const std::string programFolder = InitInfo().treeOpenFolder;
    window->HandleCommand(kCmdPlantTree);  // cancelled
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_TRUE(
        std::filesystem::equivalent(platform.openRequests[0].initialFolder, TempPath("trees")));
    EXPECT_EQ(InitInfo().treeOpenFolder, programFolder);

    WriteDefaultTree("mine/oak.ki");  // makes the folder
    InitInfo().treeOpenFolder = TempPath("mine");
    window->HandleCommand(kCmdPlantTree);
    EXPECT_EQ(platform.openRequests[1].initialFolder, TempPath("mine"));
}

TEST_F(FirstStartTest, AnExistingSettingsFileMeansNoQuestion)
{
    MInitInfo settings;
    settings.SetDefaultFolders(nullptr, "sylvoseer.ini", ProgramFolder());
    settings.Save(nullptr, "sylvoseer.ini", ProgramFolder());
    StartAnswering(MessageAnswer::Yes);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->Canvas().canvasExists, 0);
}

}  // namespace
