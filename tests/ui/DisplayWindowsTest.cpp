// The part previews and the text displays: frame pictures, pictures centred on a colour, and the
// text drawn over the background in a face that has the Japanese glyphs.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QRawFont>

#include "SkinWindowFixture.h"
#include "desktop/widgets/MImageDisplay.h"
#include "desktop/widgets/MTextDisplay.h"
#include "desktop/widgets/UiFonts.h"

namespace {

// Each test starts with the test skin written and made the current directory, and the HanaDisplay
// preview created at (5, 10), 100 by 80, with its frame picture.
class DisplayWindowsTest : public SkinWindowFixture {
protected:
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        WriteTestSkin(tempDir / "skin", TestSkinText());
        // The picture names passed to Create are bare file names, found in this folder.
        std::filesystem::current_path(tempDir / "skin");
        hana().Create(5, 10, 100, 80, "hana_img_disp.bmp");
    }

    MImageDisplay& hana() { return window->HanaDisplay(); }
};

TEST_F(DisplayWindowsTest, CreatedPreviewShowsItsFrame)
{
    EXPECT_EQ(hana().geometry(), QRect(5, 10, 100, 80));
    EXPECT_EQ(hana().objectName(), "HANA_IMG_DISP");
    // Opposite corners both show the frame colour, so the frame covers the whole surface.
    EXPECT_EQ(ColourAt(hana().Surface(), 0, 0), kFrameColour);
    EXPECT_EQ(ColourAt(hana().Surface(), 99, 79), kFrameColour);
}

TEST_F(DisplayWindowsTest, PictureCentredOnColour)
{
    MImage part = SolidImage(41, 31, 0x00FF00);
    hana().DrawCentredOnColour(part, 0x0000FF);
    const QImage& s = hana().Surface();
    // (100 - 41) / 2 = 29 and (80 - 31) / 2 = 24.
    EXPECT_EQ(ColourAt(s, 28, 24), 0x0000FFu);
    EXPECT_EQ(ColourAt(s, 29, 23), 0x0000FFu);
    EXPECT_EQ(ColourAt(s, 29, 24), 0x00FF00u);
    // The last green pixel is 29 + 41 - 1 = 69 across and 24 + 31 - 1 = 54 down; one past either
    // way is the background blue.
    EXPECT_EQ(ColourAt(s, 69, 54), 0x00FF00u);
    EXPECT_EQ(ColourAt(s, 70, 54), 0x0000FFu);
    EXPECT_EQ(ColourAt(s, 69, 55), 0x0000FFu);
}

TEST_F(DisplayWindowsTest, LargerPictureIsCutAtAllEdges)
{
    MImage part = SolidImage(120, 100, 0x00FF00);
    SetPixel(part, 10, 10, 0xFF0000);  // lands at (0, 0): offsets -10, -10
    hana().DrawCentredOnColour(part, 0x0000FF);
    // With offsets (100 - 120) / 2 = -10 and (80 - 100) / 2 = -10, the surface's last pixel (99,
    // 79) shows the picture's pixel (109, 89), which is green.
    EXPECT_EQ(ColourAt(hana().Surface(), 0, 0), 0xFF0000u);
    EXPECT_EQ(ColourAt(hana().Surface(), 99, 79), 0x00FF00u);
}

TEST_F(DisplayWindowsTest, EmptyPictureDrawsNothing)
{
    // Neither centring nor showing an empty picture touches the surface, so the frame stays.
    hana().DrawCentredOnColour(MImage(), 0x0000FF);
    hana().ShowImage(MImage());
    EXPECT_EQ(ColourAt(hana().Surface(), 50, 40), kFrameColour);
}

TEST_F(DisplayWindowsTest, ReapplyWithEmptyNameGivesZeroAndABlankSurface)
{
    // An empty name loads nothing and returns 0, and the surface is cleared to black.
    EXPECT_EQ(hana().Reapply(-1, 0, 0, 0, "", FrameDraw::Now), 0);
    EXPECT_EQ(ColourAt(hana().Surface(), 50, 40), 0u);
    // FrameDraw::Later loads the frame and returns 1 but does not draw it. The surface stays black
    // while Frame() already reports the picture's width.
    EXPECT_EQ(hana().Reapply(-1, 0, 0, 0, "hana_img_disp.bmp", FrameDraw::Later), 1);
    EXPECT_EQ(ColourAt(hana().Surface(), 50, 40), 0u);
    EXPECT_EQ(hana().Frame().width, 100);
}

TEST_F(DisplayWindowsTest, KanaResolvesToAFaceWithTheGlyphs)
{
    InstallFontSubstitutions();
    MTextDisplay& name = window->KiNameDisplay();
    name.Create(5, 95, 120, 20, TextStyle{4, 2, 12, 0xFFFFFF}, "ki_name_disp.bmp");
    const QFont font = name.TextFont();
    EXPECT_EQ(QFontInfo(font).family(), "IPAGothic");
    // The raw font is the resolved face itself, so each character must have a glyph in that face.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const QChar c : QStringLiteral("オキナワマツバボタン樹")) {
        EXPECT_TRUE(raw.supportsCharacter(c)) << static_cast<int>(c.unicode());
    }
}

TEST_F(DisplayWindowsTest, TextIsDrawnAtItsPositionOverTheBackground)
{
    InstallFontSubstitutions();
    MTextDisplay& name = window->KiNameDisplay();
    name.Create(5, 95, 120, 20, TextStyle{4, 2, 12, 0xFFFFFF}, "ki_name_disp.bmp");
    name.SetText("ロロロ");
    const QImage shot = name.grab().toImage();
    // 1000 lies beyond the 120 by 20 shot, so a shot with no text pixel fails every bound below.
    int firstX = 1000;
    int firstY = 1000;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // White text has red above 0x80; the 0x101010 background does not.
            if (qRed(shot.pixel(x, y)) > 0x80) {
                firstX = std::min(firstX, x);
                firstY = std::min(firstY, y);
            }
        }
    }
    // The glyphs start inside their cell, which begins 4 right and 2 down of the corner; the
    // rest is the background picture, without a box behind the text.
    EXPECT_GE(firstX, 4);
    // The upper bounds leave a few pixels between the cell's corner and the first inked pixel of a
    // glyph.
    EXPECT_LE(firstX, 7);
    EXPECT_GE(firstY, 2);
    EXPECT_LE(firstY, 6);
    // A pixel left of and above the cell, and the far corner (119, 19), both show the background
    // picture's colour.
    EXPECT_EQ(ColourAt(shot, 2, 1), 0x101010u);
    EXPECT_EQ(ColourAt(shot, 119, 19), 0x101010u);
}

}  // namespace
