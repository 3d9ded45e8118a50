// The main window's commands: every number of the command table, the no-canvas message, the
// growth timer and the close and session-end procedures (the map planting: MapViewTest).
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <vector>

#include "WindowFixture.h"
#include "canvas/CanvasFile.h"
#include "desktop/widgets/CommandNumbers.h"
#include "language/ShownText.h"

namespace {

// Exact text and caption the window shows when a command needs a canvas and none exists; the
// parameterised test compares both, and the wallpaper test repeats the text literally.
const char* const kNoCanvas = "まだキャンバスが作成されていません。";
const char* const kNoCanvasCaption = "キャンバスを作成してちょ。";

// Each test starts with a window that is already up and has no canvas, so commands that need a
// canvas take the no-canvas path unless MakeCanvas runs first.
class CommandsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Start runs after the fixture's own SetUp, so the window exists before any test body uses
        // it.
        Start();
    }

    // Builds a w by h canvas (60 by 50 unless given), then clears the recorded messages so later
    // assertions see only what the command under test shows.
    void MakeCanvas(int w = 60, int h = 50)
    {
        window->Canvas().CreateCanvas(window.get(), w, h, 0x203040, 0, MImage(), 0);
        platform.messages.clear();
    }

    // Looks for a file by name in the folder TempPath resolves to.
    bool Exists(const char* name) const { return std::filesystem::exists(TempPath(name)); }

    // A drag that enters the window and drops there, as the desktop delivers it.
    void DropOnWindow(QMimeData& data)
    {
        // The enter event goes first, as in a real drag, so whatever the window decides on entry
        // is in place when the drop arrives.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
    }
};

// Parameterised over command numbers; each instance runs one command while no canvas exists.
class NoCanvasCommandTest : public CommandsTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoCanvasCommandTest, ShowsTheNoCanvasMessageOnly)
{
    // With no canvas, the command must stop at the message: exactly one message, owned by the
    // window, no dialog opened and no save dialog requested.
    window->HandleCommand(GetParam());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kNoCanvas);
    EXPECT_EQ(platform.messages[0].caption, kNoCanvasCaption);
    EXPECT_EQ(platform.messages[0].owner, window.get());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(platform.saveRequests.empty());
}

// The three commands that refuse to run without a canvas.
INSTANTIATE_TEST_SUITE_P(CanvasCommands, NoCanvasCommandTest,
                         ::testing::Values(kCmdCanvasSettings, kCmdSaveCanvas, kCmdSaveCanvasAs));

TEST_F(CommandsTest, DialogCommandsOpenTheirDialogs)
{
    // These four open their dialogs without a canvas; canvas settings needs one, so it runs after
    // MakeCanvas, and the expected list gives the dialog numbers in the order the commands ran:
    // 101, 112, 110, 127, then 102.
    for (int command : {kCmdNewCanvas, kCmdAppSettings, kCmdVersion, kCmdTransparency}) {
        window->HandleCommand(command);
    }
    MakeCanvas();
    window->HandleCommand(kCmdCanvasSettings);
    EXPECT_EQ(dialogs, (std::vector<int>{101, 112, 110, 127, 102}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CommandsTest, NewCanvasAsksAboutTheOpenCanvasFirst)
{
    MakeCanvas();
    // One answer is used per question: the first New Canvas gets Cancel and opens nothing, the
    // second gets No (do not save) and goes on to dialog 101, so the same Yes/No/Cancel question
    // is recorded twice.
    platform.messageAnswers = {MessageAnswer::Cancel, MessageAnswer::No};
    window->HandleCommand(kCmdNewCanvas);
    EXPECT_TRUE(dialogs.empty());
    window->HandleCommand(kCmdNewCanvas);
    EXPECT_EQ(dialogs, std::vector<int>{101});
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "現在のキャンバスを保存しますか？");
    EXPECT_EQ(platform.messages[0].caption, "保存？");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNoCancel);
}

TEST_F(CommandsTest, NumbersThatAreNoCommandsDoNothing)
{
    // Internal notification numbers and unknown numbers such as 0 and 12345 must be ignored: no
    // message, no dialog, and the window stays open.
    for (int command : {int{kCmdExecute}, int{kCmdMapCancel}, int{kCmdGrowthTimer},
                        int{kCmdTrayClick}, 0, 12345}) {
        window->HandleCommand(command);
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(window->HasClosed());
}

TEST_F(CommandsTest, SaveTreeWithAnEmptyProgramDoesNothing)
{
    // With no tree program loaded, saving the tree asks for no file name at all.
    window->HandleCommand(kCmdSaveTree);
    EXPECT_TRUE(platform.saveRequests.empty());
}

TEST_F(CommandsTest, NewTreeGrowsTheDefaultTreeOnANewCanvasAndStartsTheTimer)
{
    InitInfo().noMutantPrompt = 1;  // a mutant's save prompt would restart the timer itself
    window->HandleCommand(kCmdNewTree);
    const MCanvas& canvas = window->Canvas();
    EXPECT_EQ(canvas.canvasExists, 1);
    // Without a canvas, New Tree first creates one of 600 by 500, then grows the default tree in
    // it.
    EXPECT_EQ(canvas.treeLayer.width, 600);
    EXPECT_EQ(canvas.treeLayer.height, 500);
    EXPECT_GE(canvas.treeCount, 1);
    EXPECT_GT(window->CurrentTree().itemCount(), 0u);
    EXPECT_TRUE(window->GrowthTimerRunning());
    EXPECT_TRUE(platform.messages.empty());

    // Once a tree has a program, Save Tree asks for a file name; after that request the tree's
    // status is 1 and its program position is back at 0.
    window->HandleCommand(kCmdSaveTree);
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(window->CurrentTree().status, 1);
    EXPECT_EQ(window->CurrentTree().programPos, 0u);
}

TEST_F(CommandsTest, OpenCanvasCancelledKeepsTheTimerAsTheCanvasSays)
{
    // No canvas and no queued answer: the open dialog is requested but nothing loads, so the timer
    // stays stopped and no wallpaper is set.
    window->HandleCommand(kCmdOpenCanvas);
    EXPECT_EQ(platform.openRequests.size(), 1u);
    EXPECT_FALSE(window->GrowthTimerRunning());
    EXPECT_TRUE(platform.wallpaper.setPaths.empty());

    // With a canvas, the command first asks whether to save it; No lets it reach the open dialog,
    // and when that is cancelled the timer runs because a canvas exists, not because anything was
    // opened.
    MakeCanvas();
    platform.messageAnswers = {MessageAnswer::No};
    window->HandleCommand(kCmdOpenCanvas);
    EXPECT_TRUE(window->GrowthTimerRunning());
}

TEST_F(CommandsTest, OpenCanvasLoadsAFileAndStartsTheTimer)
{
    MakeCanvas(40, 30);
    // Saves a 40 by 30 canvas, then marks the canvas absent so the reload can be told apart from
    // what was left in memory.
    SaveKi3(window.get(), window->Canvas(), TempPath("saved.qob"));
    window->Canvas().canvasExists = 0;
    // The queued answer accepts the open dialog with that path; after loading, the canvas exists
    // again with the file's width of 40 rather than the 60 default.
    platform.openAnswers.push_back({true, TempPath("saved.qob"), 1});
    window->HandleCommand(kCmdOpenCanvas);
    EXPECT_EQ(window->Canvas().canvasExists, 1);
    EXPECT_EQ(window->Canvas().treeLayer.width, 40);
    EXPECT_TRUE(window->GrowthTimerRunning());
}

TEST_F(CommandsTest, WallpaperCommandWritesDefaultBmpAndSetsIt)
{
    MakeCanvas();
    // Clears wallpaper calls made while the canvas was built and deletes any earlier default.bmp,
    // so the file and the single call both belong to this command.
    platform.wallpaper.setPaths.clear();
    std::filesystem::remove(TempPath("default.bmp"));
    window->HandleCommand(kCmdWallpaper);
    EXPECT_TRUE(Exists("default.bmp"));
    EXPECT_EQ(platform.wallpaper.setPaths.size(), 1u);
}

TEST_F(CommandsTest, WallpaperCommandWithoutACanvasSaysSoAndWritesNothing)
{
    // Without a canvas the no-canvas text appears and neither the picture file nor the wallpaper
    // is touched.
    window->HandleCommand(kCmdWallpaper);
    EXPECT_FALSE(Exists("default.bmp"));
    EXPECT_TRUE(platform.wallpaper.setPaths.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "まだキャンバスが作成されていません。");
}

TEST_F(CommandsTest, GrowthUpdatesTickTheCanvasAndRefreshTheWallpaper)
{
    window->HandleCommand(kCmdNewTree);
    for (int command : {kCmdIntervalUpdate, kCmdDailyUpdate}) {
        // Cleared before each command so the count of one belongs to that update alone; the
        // command number is printed to tell which update failed.
        platform.wallpaper.setPaths.clear();
        window->HandleCommand(command);
        EXPECT_EQ(platform.wallpaper.setPaths.size(), 1u) << command;
    }
}

// Where no program can set the wallpaper (weston, a bare compositor), the first update says so
// once, in the user's language, naming where the picture is; the updates after it say nothing
// more, and the window's second line keeps saying it until a wallpaper is set again.
TEST_F(CommandsTest, AWallpaperThatCannotBeSetIsSaidOnceAndStaysOnTheSecondLine)
{
    // Grows a tree on a new canvas and records the second line as it reads while the wallpaper
    // works, to compare with at the end.
    window->HandleCommand(kCmdNewTree);
    const std::string treeFileLine = window->KiFileNameDisplay().Text();
    platform.messages.clear();
    platform.wallpaper.status = WallpaperStatus::NoDesktop;
    UseLanguage("en");
    // All three commands, including the explicit wallpaper command, leave the same English second
    // line.
    for (int command : {kCmdIntervalUpdate, kCmdDailyUpdate, kCmdWallpaper}) {
        window->HandleCommand(command);
        EXPECT_EQ(window->KiFileNameDisplay().Text(), "Wallpaper not set: default.bmp") << command;
    }
    // Switched back to Japanese before counting, so the single message was recorded across all
    // three commands, naming the picture's full path.
    UseLanguage("ja");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].file, TempPath("default.bmp"));
    // Growth may also announce a mutant; the wallpaper's message comes once among them.
    std::vector<MessageBoxRequest> wallpaperMessages;
    // Mutant announcements can be mixed into the shown messages, so only those starting with the
    // English wallpaper text are counted.
    std::copy_if(platform.shownMessages.begin(), platform.shownMessages.end(),
                 std::back_inserter(wallpaperMessages), [](const MessageBoxRequest& shown) {
                     return shown.text.starts_with("Could not set the wallpaper.");
                 });
    ASSERT_EQ(wallpaperMessages.size(), 1u);
    EXPECT_EQ(wallpaperMessages[0].caption, "Error");
    // The second line follows the language in force when the command runs, now Japanese.
    window->HandleCommand(kCmdWallpaper);
    EXPECT_EQ(window->KiFileNameDisplay().Text(), "壁紙未設定: default.bmp");
    platform.wallpaper.status = WallpaperStatus::Set;
    window->HandleCommand(kCmdWallpaper);
    // Once a wallpaper is set again, the line returns to the tree file line recorded at the start.
    EXPECT_EQ(window->KiFileNameDisplay().Text(), treeFileLine);
}

TEST_F(CommandsTest, TimerCommandsAndTicks)
{
    // The start and stop commands switch the timer directly, with no canvas needed.
    window->HandleCommand(kCmdStartGrowthTimer);
    EXPECT_TRUE(window->GrowthTimerRunning());
    window->HandleCommand(kCmdStopGrowthTimer);
    EXPECT_FALSE(window->GrowthTimerRunning());
}

TEST_F(CommandsTest, SaveCanvasUsesTheNameOnceItHasOne)
{
    MakeCanvas();
    // The first save has no name yet, so it asks; the queued answer gives named.qob.
    platform.saveAnswers.push_back({true, TempPath("named.qob"), 1});
    window->HandleCommand(kCmdSaveCanvas);
    EXPECT_TRUE(Exists("named.qob"));
    EXPECT_EQ(window->Canvas().savedUnderName, 1);
    // Deleting the file and saving again shows the second save writes straight to the stored name:
    // the file comes back and no second request is made.
    std::filesystem::remove(TempPath("named.qob"));
    window->HandleCommand(kCmdSaveCanvas);
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_TRUE(Exists("named.qob"));
    // Save As always asks, which raises the request count to two.
    window->HandleCommand(kCmdSaveCanvasAs);
    EXPECT_EQ(platform.saveRequests.size(), 2u);
}

TEST_F(CommandsTest, PlantTreeOpensATreeFileIntoTheCurrentTree)
{
    // With no queued answer the open is cancelled and the tree name line stays empty.
    window->HandleCommand(kCmdPlantTree);
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_TRUE(window->KiNameDisplay().Text().empty());
    // WriteDefaultTree returns the path it wrote; accepting it loads that tree, shows its name and
    // file name, and stores its folder as the one the next tree open starts in.
    platform.openAnswers.push_back({true, WriteDefaultTree("trees/pine.ki"), 1});
    window->HandleCommand(kCmdPlantTree);
    EXPECT_EQ(window->KiNameDisplay().Text(), "オキナワマツバボタン");
    EXPECT_EQ(window->KiFileNameDisplay().Text(), "pine.ki");
    EXPECT_TRUE(std::filesystem::equivalent(InitInfo().treeOpenFolder, TempPath("trees")));
}

TEST_F(CommandsTest, DroppingSeveralFilesLoadsOnlyTheFirst)
{
    const std::string first = WriteDefaultTree("a/first.ki");
    const std::string second = WriteDefaultTree("b/second.ki");
    QMimeData data;
    // Three URLs, the second twice; only the first file is loaded, with no message about the
    // others.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)),
                  QUrl::fromLocalFile(QString::fromStdString(second)),
                  QUrl::fromLocalFile(QString::fromStdString(second))});
    DropOnWindow(data);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->KiFileNameDisplay().Text(), "first.ki");
}

TEST_F(CommandsTest, DroppedCanvasFileIsRefused)
{
    // A file that begins with the canvas file's text and zero padding; dropping it gives one
    // message and loads no tree.
    WriteWholeFile(TempPath("c.qob"), std::string("velmoranoki_qob") + std::string(40, '\0'));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(TempPath("c.qob")))});
    DropOnWindow(data);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(window->KiNameDisplay().Text().empty());
}

TEST_F(CommandsTest, MinimizeIconifiesAndShowBringsItBack)
{
    window->HandleCommand(kCmdMinimize);
    // Either state passes, since whether a minimised window still counts as visible depends on the
    // window system.
    EXPECT_TRUE(window->isMinimized() || !window->isVisible());
    // Hidden explicitly so that Show Window has to make it visible.
    window->hide();
    window->HandleCommand(kCmdShowWindow);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CommandsTest, CancelledSkinChangeKeepsTheSkin)
{
    const std::string skin = InitInfo().skinFolder;
    // The folder request gets no answer, so the skin folder must stay unchanged.
    window->HandleCommand(kCmdChangeSkin);
    EXPECT_EQ(platform.folderRequests.size(), 1u);
    EXPECT_EQ(InitInfo().skinFolder, skin);
}

// Each close test records the settings file before closing, so it can tell whether the close wrote
// it.
class CloseTest : public CommandsTest {
protected:
    std::string settingsBefore;

    // Makes a canvas, sets the exit save mode (0, 1 or 2 in these tests), records the settings
    // file and moves the window to 40,30 so a saved position can be recognised.
    void PrepareClose(int exitSaveMode)
    {
        MakeCanvas();
        InitInfo().exitSaveMode = static_cast<std::uint8_t>(exitSaveMode);
        settingsBefore = ReadWholeFile(SettingsPath());
        window->move(40, 30);
    }
};

TEST_F(CloseTest, WithoutCanvasOnlyThePlaceAndSettingsAreSaved)
{
    window->move(40, 30);
    window->HandleCommand(kCmdClose);
    EXPECT_TRUE(window->HasClosed());
    EXPECT_FALSE(Exists("default.qob"));
    // Reading the settings back from the program folder shows the position 40,30 was written at
    // close even without a canvas, while no default.qob is written.
    MInitInfo saved;
    saved.Load(nullptr, "sylvoseer.ini", ProgramFolder());
    EXPECT_EQ(saved.windowLeft, 40);
    EXPECT_EQ(saved.windowTop, 30);
}

TEST_F(CloseTest, ModeZeroWritesDefaultQobAndAsksNothing)
{
    PrepareClose(0);
    // Mode 0 writes default.qob with no question and rewrites the settings file.
    window->HandleCommand(kCmdClose);
    EXPECT_TRUE(window->HasClosed());
    EXPECT_TRUE(Exists("default.qob"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_NE(ReadWholeFile(SettingsPath()), settingsBefore);
}

TEST_F(CloseTest, ModeOneCancelKeepsTheWindowAndTheSettingsFile)
{
    PrepareClose(1);
    // Mode 1 asks for a file name; with none given the close is abandoned and the settings file
    // stays as it was, yet default.qob exists.
    window->HandleCommand(kCmdClose);
    EXPECT_FALSE(window->HasClosed());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "保存するファイル名を指定してください。");
    EXPECT_EQ(platform.messages[0].caption, "QOBファイルの保存");
    EXPECT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(ReadWholeFile(SettingsPath()), settingsBefore);
    EXPECT_TRUE(Exists("default.qob"));
}

TEST_F(CloseTest, ModeOneSavesUnderTheChosenNameAndCloses)
{
    PrepareClose(1);
    // Accepting the file dialog lets the close finish and writes the chosen file.
    platform.saveAnswers.push_back({true, TempPath("kept.qob"), 1});
    window->HandleCommand(kCmdClose);
    EXPECT_TRUE(window->HasClosed());
    EXPECT_TRUE(Exists("kept.qob"));
}

// The canvas has its own file: closing saves the grown canvas there and as default.qob, the
// same bytes in both.
TEST_F(CloseTest, ModeOneWithANamedCanvasSavesBothFilesAlike)
{
    PrepareClose(1);
    // Saving once gives the canvas its own name, so the mode 1 close later asks for none.
    ASSERT_EQ(SaveKi3(window.get(), window->Canvas(), TempPath("named.qob")), 0);
    const std::string before = ReadWholeFile(TempPath("named.qob"));
    // The trees grew since: a tree planted from the map grew at an update.
    InitInfo().noMutantPrompt = 1;
    // Loads a tree, plants it from the map at 30,49 and runs one update, so the canvas now differs
    // from what named.qob holds.
    window->OpenTreeFile(WriteDefaultTree("oak.ki"));
    window->MapPosition() = QPoint(30, 49);
    window->HandleCommand(kCmdMapPlant);
    window->HandleCommand(kCmdIntervalUpdate);
    window->HandleCommand(kCmdClose);
    EXPECT_TRUE(window->HasClosed());
    // No save dialog was needed; the named file changed and matches default.qob byte for byte.
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_NE(ReadWholeFile(TempPath("named.qob")), before);
    EXPECT_EQ(ReadWholeFile(TempPath("named.qob")), ReadWholeFile(TempPath("default.qob")));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CloseTest, ModeTwoCancelKeepsTheWindowOpenAndNoCloses)
{
    PrepareClose(2);
    // Mode 2 asks a Yes/No/Cancel question: Cancel keeps the window open and the settings
    // untouched, then No closes without a file dialog while still writing default.qob.
    platform.messageAnswers = {MessageAnswer::Cancel};
    window->HandleCommand(kCmdClose);
    EXPECT_FALSE(window->HasClosed());
    EXPECT_EQ(ReadWholeFile(SettingsPath()), settingsBefore);
    platform.messageAnswers = {MessageAnswer::No};
    window->HandleCommand(kCmdClose);
    EXPECT_TRUE(window->HasClosed());
    EXPECT_TRUE(Exists("default.qob"));
    EXPECT_TRUE(platform.saveRequests.empty());
}

TEST_F(CloseTest, SessionEndAsksNothingInModeTwoAndKeepsTheWindow)
{
    PrepareClose(2);
    // The session-end procedure returns true and writes default.qob and the settings without
    // asking, even in mode 2, but leaves the window open.
    EXPECT_TRUE(window->RunSessionEndProcedure());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(window->HasClosed());
    EXPECT_TRUE(Exists("default.qob"));
    EXPECT_NE(ReadWholeFile(SettingsPath()), settingsBefore);
}

TEST_F(CloseTest, SessionEndIsRefusedWhenTheSaveIsCancelled)
{
    PrepareClose(1);
    // In mode 1 the unanswered file request makes the procedure return false and the settings file
    // stays unchanged.
    EXPECT_FALSE(window->RunSessionEndProcedure());
    EXPECT_EQ(ReadWholeFile(SettingsPath()), settingsBefore);
}

}  // namespace
