// Start-up (settings, skin, face, placement, a tree file on the command line) and the part
// previews of the current tree.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/widgets/ImageAdapter.h"
#include "desktop/widgets/PartComposition.h"

namespace {

using StartUpTest = WindowFixture;

TEST_F(StartUpTest, FreshStartWritesTheSettingsAndShowsTheSkinFrameless)
{
    Start();
    EXPECT_EQ(ReadWholeFile(SettingsPath()).size(), 1647u);
    EXPECT_TRUE(std::filesystem::equivalent(InitInfo().skinFolder, TempPath("skin")));
    EXPECT_EQ(window->size(), QSize(window->Face().width, window->Face().height));
    EXPECT_GT(window->Face().width, 0);
    // A fixed size: tiling window managers float the window instead of stretching it.
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CloseButton().Command(), 40012);
    EXPECT_EQ(window->CloseButton().geometry(),
              QRect(window->Skin().close.left, window->Skin().close.top, window->Skin().close.width,
                    window->Skin().close.height));
    EXPECT_EQ(window->windowTitle(), "sylvoseer");
    EXPECT_EQ(MainWindow(), window.get());
    EXPECT_FALSE(window->GrowthTimerRunning());
    EXPECT_EQ(std::filesystem::current_path(), tempDir);
}

TEST_F(StartUpTest, PlacesTheWindowWhereTheSettingsSayEvenOffScreen)
{
    MInitInfo settings;
    settings.SetDefaultFolders(nullptr, "sylvoseer.ini", ProgramFolder());
    settings.windowLeft = -3000;
    settings.windowTop = -3000;
    settings.Save(nullptr, "sylvoseer.ini", ProgramFolder());
    Start();
    EXPECT_EQ(window->pos(), QPoint(-3000, -3000));
}

// Settings written before the file dialogs started in the program folder remember the skin
// folder for tree and canvas files: those dialogs start in the program folder instead.
TEST_F(StartUpTest, FileDialogsRememberingTheSkinFolderStartInTheProgramFolder)
{
    MInitInfo settings;
    settings.SetDefaultFolders(nullptr, "sylvoseer.ini", ProgramFolder());
    settings.treeOpenFolder = settings.canvasOpenFolder = settings.skinFolder;
    settings.Save(nullptr, "sylvoseer.ini", ProgramFolder());
    Start();
    window->HandleCommand(kCmdOpenCanvas);  // both cancelled
    window->HandleCommand(kCmdPlantTree);
    ASSERT_EQ(platform.openRequests.size(), 2u);
    for (const FileDialogRequest& request : platform.openRequests) {
        EXPECT_TRUE(std::filesystem::equivalent(request.initialFolder, tempDir))
            << request.title << " starts in " << request.initialFolder;
    }
}

TEST_F(StartUpTest, QuotedTreeFileArgumentIsLoadedAndShown)
{
    const std::string path = WriteDefaultTree("my trees/oak.KI");
    Start("\"" + path + "\"");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->KiNameDisplay().Text(), "オキナワマツバボタン");
    EXPECT_EQ(window->KiFileNameDisplay().Text(), "oak.KI");
    EXPECT_GT(window->CurrentTree().itemCount(), 0u);
    EXPECT_FALSE(window->GrowthTimerRunning());
    // The flower preview now differs from its bare frame.
    const QImage& preview = window->HanaDisplay().Surface();
    MImage frame;
    frame.CopyFrom(window->HanaDisplay().Frame());
    bool changed = false;
    for (int y = 0; y < preview.height() && !changed; ++y) {
        for (int x = 0; x < preview.width() && !changed; ++x) {
            changed = ColourAt(preview, x, y) != ColourAt(ToQImage(frame), x, y);
        }
    }
    EXPECT_TRUE(changed);
}

TEST_F(StartUpTest, CanvasFileArgumentIsRefused)
{
    WriteWholeFile(TempPath("c.qob"), std::string("velmoranoki_qob") + std::string(40, '\0'));
    window = StartProgram(TempPath("c.qob"));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_TRUE(window->KiNameDisplay().Text().empty());
    EXPECT_EQ(window->CurrentTree().itemCount(), 0u);
}

class PartPreviewsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Start();
        tree().name = "tree";
    }

    MTree& tree() { return window->CurrentTree(); }

    // An opaque part of one colour, its root at the top-left corner, without colour jitter.
    static MPartImage SolidPart(int w, int h, std::uint32_t colour)
    {
        MPartImage part;
        part.image = SolidImage(w, h, colour);
        part.mask.AllocateFilled(w * h, 255);
        part.alphaLevel = 255;
        part.brightJitter = part.hueJitter = part.satJitter = 0;
        return part;
    }
};

TEST_F(PartPreviewsTest, PartSitsInTheMiddleOfTheFrame)
{
    const MPartImage part = SolidPart(40, 30, 0x00C000);
    const MImage frame = SolidImage(100, 80, 0x402000);
    MImage work;
    ComposeOnFrame(part, frame, work, StampChoice::Stamp);
    ASSERT_EQ(work.width, 100);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = work.pixels.data.get() + work.PixelOffset(x, y);
        return static_cast<std::uint32_t>(p[2]) | p[1] << 8 | p[0] << 16;
    };
    // The part's top-left pixel lands on (30, 25); the stamp's frame is one row and one column
    // smaller than the part (its size is the corners' spread, not plus one), so the part's top
    // row and right column are not drawn: it covers columns 30..68 and rows 26..54.
    EXPECT_EQ(at(29, 40), 0x402000u);
    EXPECT_NE(at(30, 40), 0x402000u);
    EXPECT_EQ(at(30, 25), 0x402000u);
    EXPECT_NE(at(30, 26), 0x402000u);
    EXPECT_NE(at(68, 54), 0x402000u);
    EXPECT_EQ(at(69, 54), 0x402000u);
    EXPECT_EQ(at(68, 55), 0x402000u);
}

TEST_F(PartPreviewsTest, WithoutFlowerItemsTheFrameOrTheColourShowsAlone)
{
    tree().hanaPart.push_back(SolidPart(40, 30, 0x00C000));
    tree().hasHanaItem = 0;
    EXPECT_EQ(window->ShowCurrentTree(), 0);
    const QImage& s = window->HanaDisplay().Surface();
    const QImage frame = ToQImage(window->HanaDisplay().Frame());
    const int cx = s.width() / 2;
    const int cy = s.height() / 2;
    EXPECT_EQ(ColourAt(s, cx, cy),
              ColourAt(frame, cx * frame.width() / s.width(), cy * frame.height() / s.height()));

    InitInfo().previewTransparent = 0;
    InitInfo().backRed = 0x10;
    InitInfo().backGreen = 0x20;
    InitInfo().backBlue = 0x30;
    window->ShowCurrentTree();
    // A rectangle of the part's size in the background colour, centred on the frame.
    EXPECT_EQ(ColourAt(window->HanaDisplay().Surface(), cx, cy), 0x302010u);
}

TEST_F(PartPreviewsTest, EmptyNameChangesNothing)
{
    window->KiNameDisplay().SetText("old");
    tree().name.clear();
    EXPECT_EQ(window->ShowCurrentTree(), -1);
    EXPECT_EQ(window->KiNameDisplay().Text(), "old");
}

}  // namespace
