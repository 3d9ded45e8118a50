// No command replaces the open garden unasked: a new default tree (40008), a canvas file named at
// start or handed over by a later start all ask the open-canvas command's save question first,
// and Cancel leaves everything as it was. No saves no named file, and the garden is kept in the
// gardens folder before the new canvas takes its place. A later start also brings the window back,
// and hiding without a notification area minimises, so the window can always be found again.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "canvas/CanvasFile.h"
#include "desktop/widgets/CommandNumbers.h"
#include "garden/KeptGardens.h"
#include "parts/PartLibrary.h"

namespace {

const char* const kSaveQuestion = "現在のキャンバスを保存しますか？";

class GardenQuestionsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        InitInfo().noMutantPrompt = 1;  // growing a new tree asks nothing else
    }

    // A canvas of w x h with the default tree live in slot 0, saved at `name`.
    void WriteCanvas(const std::string& name, int w, int h)
    {
        MCanvas canvas;
        canvas.CreateCanvas(nullptr, w, h, 0x405060, 0, MImage(), 30);
        LoadPartsFromInfo(canvas.slots[0], nullptr, {1, 1, 1, 1}, ProgramFolder(),
                          kDefaultPartInfoFiles);
        BuildDefaultTree(canvas.slots[0], w / 2, h - 1, 90);
        canvas.slots[0].status = 1;
        canvas.treeCount = 1;
        std::filesystem::current_path(tempDir);
        ASSERT_EQ(SaveKi3(nullptr, canvas, TempPath(name)), 0);
    }

    int CanvasWidth() const { return window->Canvas().treeLayer.width; }

    // The widths of the canvases kept in the program folder's gardens, oldest first.
    std::vector<int> KeptWidths() const
    {
        std::vector<int> widths;
        for (const std::string& path : KeptGardens(ProgramFolder())) {
            MCanvas canvas;
            EXPECT_EQ(OpenCanvas(nullptr, canvas, path), 0);
            widths.push_back(canvas.treeLayer.width);
        }
        return widths;
    }

    bool AskedToSave() const
    {
        return !platform.messages.empty() && platform.messages[0].text == kSaveQuestion &&
               platform.messages[0].buttons == MessageButtons::YesNoCancel;
    }
};

TEST_F(GardenQuestionsTest, NewTreeAsksFirstAndCancelChangesNothing)
{
    WriteCanvas("default.qob", 64, 48);
    Start();
    const std::string garden = ReadWholeFile(TempPath("default.qob"));
    platform.wallpaper.setPaths.clear();
    platform.messageAnswers = {MessageAnswer::Cancel};
    window->HandleCommand(kCmdNewTree);
    EXPECT_TRUE(AskedToSave());
    EXPECT_EQ(CanvasWidth(), 64);
    EXPECT_TRUE(window->GrowthTimerRunning());
    EXPECT_TRUE(platform.wallpaper.setPaths.empty());
    EXPECT_EQ(ReadWholeFile(TempPath("default.qob")), garden);

    EXPECT_TRUE(KeptWidths().empty());

    // No saves no named file; the garden is kept all the same.
    platform.messages.clear();
    platform.messageAnswers = {MessageAnswer::No};
    window->HandleCommand(kCmdNewTree);
    EXPECT_TRUE(AskedToSave());
    EXPECT_EQ(CanvasWidth(), 600);
    EXPECT_EQ(KeptWidths(), std::vector<int>{64});
}

// The new-canvas command: No, then the dialog. A cancelled dialog keeps no copy and changes
// nothing; OK keeps the garden before the new canvas takes its place.
TEST_F(GardenQuestionsTest, NewCanvasKeepsTheGardenOnlyWhenTheDialogMakesOne)
{
    WriteCanvas("default.qob", 64, 48);
    Start();
    for (const bool ok : {false, true}) {
        platform.messages.clear();
        platform.messageAnswers = {MessageAnswer::No};
        answer = [ok](MTemplateDialog& dialog) {
            SetField(dialog, 1000, "120");
            SetField(dialog, 1001, "90");
            Click(dialog, ok ? 1 : 2);
        };
        window->HandleCommand(kCmdNewCanvas);
        EXPECT_TRUE(AskedToSave());
        EXPECT_EQ(CanvasWidth(), ok ? 120 : 64);
        EXPECT_EQ(KeptWidths(), ok ? std::vector<int>{64} : std::vector<int>{});
    }
}

// The open command: No, then the dialog, which lists the gardens folder; the garden is kept.
TEST_F(GardenQuestionsTest, OpenCommandOffersTheKeptGardensAndKeepsTheGarden)
{
    WriteCanvas("default.qob", 64, 48);
    WriteCanvas("other.qob", 80, 40);
    Start();
    platform.messageAnswers = {MessageAnswer::No};
    platform.openAnswers.push_back({true, TempPath("other.qob"), 1});
    window->HandleCommand(kCmdOpenCanvas);
    EXPECT_TRUE(AskedToSave());
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].places,
              std::vector<std::string>{KeptGardensFolder(ProgramFolder())});
    EXPECT_EQ(CanvasWidth(), 80);
    EXPECT_EQ(KeptWidths(), std::vector<int>{64});
    EXPECT_TRUE(window->GrowthTimerRunning());
}

// Yes to the question of a canvas without a file of its own: the save dialog proposes no name,
// and "default.qob" is refused with a word on why.
TEST_F(GardenQuestionsTest, YesNeverSavesUnderTheGardensOwnFile)
{
    WriteCanvas("default.qob", 64, 48);
    WriteCanvas("other.qob", 80, 40);
    Start();
    platform.messageAnswers = {MessageAnswer::Yes};
    platform.saveAnswers.push_back({true, TempPath("default.qob"), 1});
    platform.saveAnswers.push_back({true, TempPath("mine.qob"), 1});
    OpenHandedArgument(*window, TempPath("other.qob"));
    ASSERT_EQ(platform.saveRequests.size(), 2u);
    EXPECT_EQ(platform.saveRequests[0].initialName, "");
    EXPECT_EQ(platform.messages.size(), 2u);
    MCanvas mine;
    ASSERT_EQ(OpenCanvas(nullptr, mine, TempPath("mine.qob")), 0);
    EXPECT_EQ(mine.treeLayer.width, 64);
    EXPECT_EQ(CanvasWidth(), 80);
    EXPECT_EQ(KeptWidths(), std::vector<int>{64});
}

TEST_F(GardenQuestionsTest, NewTreeWithoutACanvasAsksNothing)
{
    Start();
    window->HandleCommand(kCmdNewTree);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(CanvasWidth(), 600);
}

// Started with another canvas file while default.qob holds the garden: the garden is resumed and
// the question asked; Cancel keeps the garden growing.
TEST_F(GardenQuestionsTest, CanvasArgumentAtStartAsksAndCancelKeepsTheGarden)
{
    WriteCanvas("default.qob", 64, 48);
    WriteCanvas("other.qob", 80, 40);
    const std::string garden = ReadWholeFile(TempPath("default.qob"));
    platform.messageAnswers = {MessageAnswer::Cancel};
    window = StartProgram(TempPath("other.qob"));
    EXPECT_TRUE(AskedToSave());
    EXPECT_EQ(CanvasWidth(), 64);
    EXPECT_EQ(window->Canvas().savedUnderName, 0);
    EXPECT_TRUE(window->GrowthTimerRunning());
    window->RunCloseProcedure();
    MCanvas saved;
    ASSERT_EQ(OpenCanvas(nullptr, saved, TempPath("default.qob")), 0);
    EXPECT_EQ(saved.treeLayer.width, 64);
}

TEST_F(GardenQuestionsTest, CanvasArgumentAtStartOpensAfterNo)
{
    WriteCanvas("default.qob", 64, 48);
    WriteCanvas("other.qob", 80, 40);
    platform.messageAnswers = {MessageAnswer::No};
    window = StartProgram("\"" + TempPath("other.qob") + "\"");
    EXPECT_TRUE(AskedToSave());
    EXPECT_EQ(CanvasWidth(), 80);
    EXPECT_EQ(window->Canvas().currentCanvasPath, TempPath("other.qob"));
    EXPECT_EQ(KeptWidths(), std::vector<int>{64});
}

// The garden's own file named at start is just the garden: nothing to ask.
TEST_F(GardenQuestionsTest, DefaultQobArgumentResumesTheGardenUnasked)
{
    WriteCanvas("default.qob", 64, 48);
    window = StartProgram(TempPath("default.qob"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(CanvasWidth(), 64);
    EXPECT_EQ(window->Canvas().savedUnderName, 0);
}

TEST_F(GardenQuestionsTest, HandedOverCanvasAsksAndCancelChangesNothing)
{
    WriteCanvas("default.qob", 64, 48);
    WriteCanvas("other.qob", 80, 40);
    Start();
    window->showMinimized();
    platform.messageAnswers = {MessageAnswer::Cancel};
    OpenHandedArgument(*window, TempPath("other.qob"));
    EXPECT_TRUE(AskedToSave());
    EXPECT_EQ(CanvasWidth(), 64);
    EXPECT_TRUE(window->GrowthTimerRunning());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());

    platform.messages.clear();
    platform.messageAnswers = {MessageAnswer::No};
    OpenHandedArgument(*window, TempPath("other.qob"));
    EXPECT_TRUE(AskedToSave());
    EXPECT_EQ(CanvasWidth(), 80);
}

// A later start without a file, or with a tree file, shows the window; the tree file opens as if
// dropped on the window.
TEST_F(GardenQuestionsTest, HandedOverStartShowsTheWindowAndOpensATreeFile)
{
    Start();
    window->hide();
    OpenHandedArgument(*window, "");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(platform.messages.empty());
    OpenHandedArgument(*window, WriteDefaultTree("oak.ki"));
    EXPECT_EQ(window->KiFileNameDisplay().Text(), "oak.ki");
}

// Without a notification area the hide button and the hide command minimise: the window stays
// on the task bar to come back from.
TEST_F(GardenQuestionsTest, HidingWithoutANotificationAreaMinimises)
{
    Start();
    ASSERT_FALSE(window->HasTrayIcon());
    window->HandleCommand(kCmdMinimize);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    window->HandleCommand(kCmdShowWindow);
    EXPECT_FALSE(window->isMinimized());
}

}  // namespace
