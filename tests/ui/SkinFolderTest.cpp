// Reading a skin folder: the fall-back to the program's own skin, its messages, the face, the
// see-through modes and the switch to another folder.
#include <gtest/gtest.h>

#include <QRegion>

#include "SkinWindowFixture.h"
#include "desktop/skin/SkinChildren.h"
#include "desktop/skin/SkinFolder.h"
#include "desktop/skin/WindowTransparency.h"

namespace {

// The message expected when the chosen skin folder is missing, before the default skin is tried.
const char* const kNoSkinFolder =
    "スキンフォルダが見つかりませんでした。デフォルトのスキンフォルダを読み込みます。";
const char* const kNoDefaultSkin =
    "デフォルトスキンの読み込みに失敗しました。実行ファイルと同一フォルダに「skin」フォルダを入れて"
    "ください。";

// The background colour (255, 0, 255) is the magenta of the face's 10 x 10 corner square, so that
// square is the colour key.
const std::string kColourKeyLayer =
    "LAYER_TYPE=1\nBG_COLOR_R=255\nBG_COLOR_G=0\nBG_COLOR_B=255\nLAYER_ALPHA=255\n";

class SkinFolderTest : public SkinWindowFixture {
protected:
    // `tempDir` is set as the program folder by the fixture, so its "skin" subfolder is where the
    // default skin is looked for.
    std::filesystem::path DefaultSkin() const { return tempDir / "skin"; }
};

// The values come from "skin.txt" (CLOSE_L=180), and reading also makes the skin folder the
// working directory.
TEST_F(SkinFolderTest, ReadsTheChosenSkinFolder)
{
    WriteTestSkin(tempDir / "mine", TestSkinText());
    InitInfo().skinFolder = (tempDir / "mine").string();
    EXPECT_EQ(ReadSkin(*window), 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window->Skin().close.left, 180);
    EXPECT_EQ(std::filesystem::current_path(), tempDir / "mine");
}

// An existing folder without "skin.txt" falls back with no message, and the setting is rewritten
// to the default folder.
TEST_F(SkinFolderTest, FolderWithoutSkinTextFallsBackQuietly)
{
    std::filesystem::create_directories(tempDir / "empty");
    WriteTestSkin(DefaultSkin(), TestSkinText());
    InitInfo().skinFolder = (tempDir / "empty").string();
    EXPECT_EQ(ReadSkin(*window), 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(InitInfo().skinFolder, DefaultSkin().string());
    EXPECT_EQ(window->Skin().menu0.left, 60);
}

TEST_F(SkinFolderTest, MissingFolderIsReportedThenTheDefaultIsRead)
{
    WriteTestSkin(DefaultSkin(), TestSkinText());
    InitInfo().skinFolder = (tempDir / "gone").string();
    EXPECT_EQ(ReadSkin(*window), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kNoSkinFolder);
    EXPECT_EQ(platform.messages[0].caption, "エラー");
    EXPECT_EQ(InitInfo().skinFolder, DefaultSkin().string());
}

// Neither folder exists: three messages follow, -1 is returned, and the sentinel 77 shows that the
// skin record was not touched.
TEST_F(SkinFolderTest, NoSkinAnywhereLeavesTheSkinUnchanged)
{
    InitInfo().skinFolder = (tempDir / "gone").string();
    window->Skin().close.left = 77;
    EXPECT_EQ(ReadSkin(*window), -1);
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].text, kNoSkinFolder);
    EXPECT_EQ(platform.messages[1].text, kNoDefaultSkin);
    EXPECT_EQ(platform.messages[1].caption, "エラー");
    EXPECT_EQ(platform.messages[2].text, "「skin.txt」が見つかりません。");
    EXPECT_EQ(platform.messages[2].caption, "エラー(ToT)");
    EXPECT_EQ(window->Skin().close.left, 77);
}

// The face is 200 x 150, with the magenta key at (0, 0) and the back colour at (50, 140). A
// second, missing file still returns 0 and leaves the earlier surface and width in place.
TEST_F(SkinFolderTest, FaceGivesTheSurfaceAndAMissingFaceKeepsTheOld)
{
    WriteTestSkin(DefaultSkin(), TestSkinText());
    InitInfo().skinFolder = DefaultSkin().string();
    EXPECT_EQ(LoadSkinBackground(*window, "back.bmp"), 0);
    ASSERT_EQ(window->FaceSurface().size(), QSize(200, 150));
    EXPECT_EQ(ColourAt(window->FaceSurface(), 0, 0), kMagenta);
    EXPECT_EQ(ColourAt(window->FaceSurface(), 50, 140), kBackColour);
    EXPECT_EQ(LoadSkinBackground(*window, "nothing.bmp"), 0);
    EXPECT_EQ(window->Face().width, 200);
    EXPECT_EQ(ColourAt(window->FaceSurface(), 50, 140), kBackColour);
}

// When the skin folder itself is gone, the failure shows as a raw "value = -54" message, and no
// surface is made.
TEST_F(SkinFolderTest, FolderThatVanishedShowsValueMinus54)
{
    InitInfo().skinFolder = (tempDir / "gone").string();
    LoadSkinBackground(*window, "back.bmp");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "value = -54");
    EXPECT_TRUE(window->FaceSurface().isNull());
}

class TransparencyTest : public SkinFolderTest {
protected:
    // The face is loaded and the window sized to it before ReadSkin, so the mask and opacity
    // checked afterwards belong to a 200 x 150 window.
    void ReadColourKeySkin(int mode, int opacity)
    {
        WriteTestSkin(DefaultSkin(), TestSkinText(kColourKeyLayer));
        InitInfo().skinFolder = DefaultSkin().string();
        InitInfo().transparencyMode = mode;
        InitInfo().opacity = opacity;
        LoadSkinBackground(*window, "back.bmp");
        window->resize(200, 150);
        ReadSkin(*window);
    }
};

// Mode 0 cuts out exactly the magenta square (0..9, 0..9) and keeps every other point, including
// the far corner (199, 149). The opacity stays at 1.0.
TEST_F(TransparencyTest, ModeZeroCutsTheColourKeyOut)
{
    ReadColourKeySkin(0, 255);
    EXPECT_EQ(window->LayerFlags(), 1);
    const QRegion mask = window->mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(9, 9)));
    EXPECT_TRUE(mask.contains(QPoint(10, 0)));
    EXPECT_TRUE(mask.contains(QPoint(199, 149)));
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    EXPECT_TRUE(window->acceptDrops());
}

// Only the low byte of 300 is used: 300 & 0xFF = 44, so the window opacity is 44 / 255, about
// 0.17, and no mask is set.
TEST_F(TransparencyTest, ModeOneUsesTheOpacityOnlyLowByte)
{
    ReadColourKeySkin(1, 300);
    EXPECT_EQ(window->LayerFlags(), 2);
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_NEAR(window->windowOpacity(), 44 / 255.0, 0.01);
}

TEST_F(TransparencyTest, ModeTwoIsOpaque)
{
    ReadColourKeySkin(2, 128);
    EXPECT_FALSE(window->IsLayered());
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
}

// With layered windows unavailable, neither mode layers the window, whether it comes through
// ReadSkin or through a direct ApplyWindowTransparency call.
TEST_F(TransparencyTest, WithoutWindowTransparencyModesZeroAndOneChangeNothing)
{
    SetLayeredWindowsAvailable(false);
    ReadColourKeySkin(0, 255);
    EXPECT_FALSE(window->IsLayered());
    InitInfo().transparencyMode = 1;
    ApplyWindowTransparency(*window);
    EXPECT_FALSE(window->IsLayered());
    EXPECT_TRUE(window->acceptDrops());
}

// Where the window system has neither window shapes nor window opacity (Wayland) the same
// settings are painted: the colour key fully transparent, the opacity as alpha over the face and
// the child windows alike; the mask stays as the input region.
class PaintedTransparencyTest : public TransparencyTest {
protected:
    void SetUp() override
    {
        TransparencyTest::SetUp();
        // Switched on after the base SetUp, because the window is only created there.
        window->SetPaintsSeeThrough(true);
    }

    // The alpha the whole window shows at a point, children included, over nothing.
    int AlphaShownAt(int x, int y)
    {
        QImage shown(window->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        // Rendering with DrawChildren over a fully transparent image makes the alpha read back the
        // combined coverage of the face and its children.
        window->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(shown.pixel(x, y));
    }
};

// Painting replaces the mask for what is seen, yet the mask is still set, so clicks at the key (0,
// 0) miss the window while (10, 0) takes them.
TEST_F(PaintedTransparencyTest, ColourKeyIsPaintedTransparentAndStillShapesTheInput)
{
    ReadColourKeySkin(0, 255);
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    const QImage& face = window->PaintedFace();
    ASSERT_EQ(face.size(), QSize(200, 150));
    for (const QPoint key : {QPoint(0, 0), QPoint(9, 9)}) {
        EXPECT_EQ(face.pixel(key), 0u) << key.x() << "," << key.y();
    }
    EXPECT_EQ(qAlpha(face.pixel(10, 0)), 255);
    EXPECT_EQ(ColourAt(face, 50, 140), kBackColour);
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window->mask().contains(QPoint(10, 0)));
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
}

// 300 again gives 44 everywhere. (185, 5) lies inside the close button (180..195, 2..17); blending
// the button over the already blended face would give about 44 * 44 / 255, about 8, not 44.
TEST_F(PaintedTransparencyTest, OpacityIsPaintedOnTheFaceAndOnTheChildWindows)
{
    ReadColourKeySkin(1, 300);
    CreateSkinChildren(*window);
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    const QImage& face = window->PaintedFace();
    EXPECT_EQ(qAlpha(face.pixel(50, 140)), 44);
    // The opacity alone: the colour key is not cut out.
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 44);
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_EQ(AlphaShownAt(50, 140), 44);
    EXPECT_EQ(AlphaShownAt(185, 5), 44) << "the close button is not blended twice";
}

// Mode 2 keeps even the magenta key fully opaque and unchanged.
TEST_F(PaintedTransparencyTest, OpaqueModePaintsEveryPixel)
{
    ReadColourKeySkin(2, 128);
    EXPECT_EQ(qAlpha(window->PaintedFace().pixel(0, 0)), 255);
    EXPECT_EQ(ColourAt(window->PaintedFace(), 0, 0), kMagenta);
    EXPECT_EQ(qAlpha(window->PaintedFace().pixel(50, 140)), 255);
}

TEST_F(SkinFolderTest, ChangeSkinFolderRelaysEverything)
{
    WriteTestSkin(DefaultSkin(), TestSkinText());
    InitInfo().skinFolder = DefaultSkin().string();
    ReadSkin(*window);
    LoadSkinBackground(*window, "back.bmp");
    CreateSkinChildren(*window);

    std::string moved = TestSkinText();
    // 11 is the length of "CLOSE_L=180", so only that key and value are replaced.
    moved.replace(moved.find("CLOSE_L=180"), 11, "CLOSE_L=150");
    // The replacement has the same 10 characters as "MENU0_W=40"; its own newline leaves an empty
    // line before the next key.
    moved.replace(moved.find("MENU0_W=40"), 10, "MENU0_W=0\n");
    WriteTestSkin(tempDir / "other", moved, 0x303030);
    // The queued answer is what the folder request returns to ChangeSkinFolder.
    platform.folderAnswers.push_back((tempDir / "other").string());
    EXPECT_EQ(ChangeSkinFolder(*window), 0);
    ASSERT_EQ(platform.folderRequests.size(), 1u);
    EXPECT_EQ(platform.folderRequests[0].title, "スキンのフォルダを指定");
    EXPECT_EQ(platform.folderRequests[0].initialFolder, DefaultSkin().string());
    EXPECT_EQ(InitInfo().skinFolder, (tempDir / "other").string());
    // The close button moves to the new CLOSE_L of 150, while the face takes the new back colour
    // 0x303030 and the window keeps 200 x 150.
    EXPECT_EQ(window->CloseButton().geometry(), QRect(150, 2, 16, 16));
    // A width of 0 keeps the old place and size.
    EXPECT_EQ(window->MenuButton().geometry(), QRect(60, 120, 40, 20));
    EXPECT_EQ(ColourAt(window->FaceSurface(), 50, 140), 0x303030u);
    EXPECT_EQ(window->size(), QSize(200, 150));
}

TEST_F(SkinFolderTest, CancelledSkinChangeChangesNothing)
{
    InitInfo().skinFolder = "/somewhere";
    // No answer is queued for the folder request, so the change returns -1 without touching the
    // setting and without a message.
    EXPECT_EQ(ChangeSkinFolder(*window), -1);
    EXPECT_EQ(InitInfo().skinFolder, "/somewhere");
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
