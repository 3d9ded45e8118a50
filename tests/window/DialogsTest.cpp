// The dialogs: their templates, the validation messages of the canvas dialogs, the swatch, the
// application settings and the three transparency modes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <regex>

#include "WindowFixture.h"
#include "canvas/SampleGarden.h"
#include "desktop/dialogs/AppSettingsDialog.h"
#include "desktop/dialogs/CanvasDialogControls.h"
#include "desktop/dialogs/CanvasSettingsDialog.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/dialogs/TransparencyDialog.h"
#include "desktop/dialogs/VersionDialog.h"

namespace {

// Shown for an update interval outside 0 to 1440 by both the new-canvas and the canvas-settings
// dialog.
const char* const kIntervalMessage = "更新時間間隔は 0～1440 までの値にして下さい。";

// Starts the window with no canvas; the dialogs are built directly rather than through their
// commands.
class DialogsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Start();
    }

    // Counts how often a dialog ended.
    int Watch(QDialog& dialog)
    {
        // Counts each finished signal, so a test can tell whether OK closed the dialog or a
        // validation message kept it open.
        QObject::connect(&dialog, &QDialog::finished, [this](int) { ++ended; });
        return 0;
    }

    int ended = 0;
};

TEST_F(DialogsTest, TemplatesGiveTitlesNumbersAndDialogUnits)
{
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    EXPECT_EQ(dialog.windowTitle(), "キャンバスの新規作成");
    EXPECT_EQ(dialog.objectName(), "101");
    // 1 and 2 are OK and Cancel as the tests below click them; 1002, 1003 and 1005 are the
    // desktop-size box and the colour and picture buttons used below.
    for (int number : {1, 2, 1002, 1003, 1005, 1006}) {
        EXPECT_NE(dialog.Button(number), nullptr) << number;
    }
    for (int number : {1000, 1001, 1004, kRenewalEdit}) {
        EXPECT_NE(dialog.Edit(number), nullptr) << number;
    }
    // The height is the template's; the width grows where a text needs it.
    const DialogUnits units(dialog.font());
    // The height is exactly the template's 235 units in pixels, while the width may only be
    // larger.
    EXPECT_EQ(dialog.height(), units.ToPixels(0, 0, 143, 235).height());
    EXPECT_GE(dialog.width(), units.ToPixels(0, 0, 143, 235).width());
    // OK sits exactly on its template rectangle, converted with the dialog's font.
    EXPECT_EQ(dialog.Button(1)->geometry(), units.ToPixels(13, 214, 50, 14));
    // With no canvas yet, the fields propose 600 by 400 and an interval of 0.
    EXPECT_EQ(dialog.Edit(1000)->text(), "600");
    EXPECT_EQ(dialog.Edit(1001)->text(), "400");
    EXPECT_EQ(dialog.Edit(1004)->text(), "0");
    // A new canvas is proposed the garden's renewal.
    EXPECT_EQ(dialog.Edit(kRenewalEdit)->text(), QString::number(kGardenRenewalDays));
}

TEST_F(DialogsTest, NewCanvasRefusesAnEmptySize)
{
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    Watch(dialog);
    // A width of 0 is refused: the message shows and the counter stays 0, so the dialog is still
    // open; only Cancel ends it, with Rejected, leaving no canvas and the timer stopped.
    SetField(dialog, 1000, "0");
    Click(dialog, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "サイズは幅、高さともに、1ピクセル以上を指定してください。");
    EXPECT_EQ(platform.messages[0].caption, "サイズについて");
    EXPECT_EQ(ended, 0);
    Click(dialog, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(window->Canvas().canvasExists, 0);
    EXPECT_FALSE(window->GrowthTimerRunning());
}

TEST_F(DialogsTest, NewCanvasRefusesAnIntervalAbove1440)
{
    InitInfo().defaultInterval = 7;
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    Watch(dialog);
    // 1441 is one past the limit; the refused dialog leaves the earlier default interval of 7 in
    // the settings.
    SetField(dialog, 1004, "1441");
    Click(dialog, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kIntervalMessage);
    EXPECT_EQ(platform.messages[0].caption, "修正");
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(InitInfo().defaultInterval, 7);
}

TEST_F(DialogsTest, NewCanvasWithAnEmptyIntervalUpdatesDaily)
{
    InitInfo().defaultInterval = 7;
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    Watch(dialog);
    SetField(dialog, 1000, "120");
    // The leading space in " 90" still reads as 90, and an empty interval is stored as 0.
    SetField(dialog, 1001, " 90");
    SetField(dialog, 1004, "");
    Click(dialog, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(InitInfo().defaultInterval, 0);
    EXPECT_EQ(InitInfo().canvasWidth, 120);
    EXPECT_EQ(InitInfo().canvasHeight, 90);
    // OK builds the canvas at once: it exists, is 120 wide, has interval 0, and the timer runs.
    EXPECT_EQ(window->Canvas().canvasExists, 1);
    EXPECT_EQ(window->Canvas().treeLayer.width, 120);
    EXPECT_EQ(window->Canvas().updateInterval, 0);
    EXPECT_TRUE(window->GrowthTimerRunning());
}

TEST_F(DialogsTest, NewCanvasTakesTheRenewalAndRefusesOneOutOfRange)
{
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    Watch(dialog);
    // 366 is refused with the renewal message and the dialog stays open; 9 is then accepted and
    // becomes the canvas's renewal half-life.
    SetField(dialog, kRenewalEdit, "366");
    Click(dialog, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kRenewalMessage);
    EXPECT_EQ(platform.messages[0].caption, "修正");
    EXPECT_EQ(ended, 0);
    SetField(dialog, kRenewalEdit, "9");
    Click(dialog, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(window->Canvas().renewal.HalfLife(), 9);
}

TEST_F(DialogsTest, DesktopSizeGreysTheFieldsShowingItAndWins)
{
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    SetField(dialog, 1000, "321");
    // Checking the desktop-size box disables both size fields and fills them with the primary
    // screen's size.
    Click(dialog, 1002);
    EXPECT_FALSE(dialog.Edit(1000)->isEnabled());
    EXPECT_FALSE(dialog.Edit(1001)->isEnabled());
    const QSize desktop = QGuiApplication::primaryScreen()->size();
    // Needs a screen that differs from the 600 by 400 default, or the test could not tell the
    // fields were replaced.
    ASSERT_NE(desktop, QSize(600, 400));
    EXPECT_EQ(dialog.Edit(1000)->text(), QString::number(desktop.width()));
    EXPECT_EQ(dialog.Edit(1001)->text(), QString::number(desktop.height()));
    // -5 typed into the disabled field is ignored: OK builds the canvas at the desktop size.
    SetField(dialog, 1000, "-5");
    Click(dialog, 1);
    EXPECT_EQ(window->Canvas().treeLayer.width, desktop.width());
    EXPECT_EQ(window->Canvas().treeLayer.height, desktop.height());
    // Unchecked, the fields hold what was typed before.
    Click(dialog, 1002);
    EXPECT_TRUE(dialog.Edit(1000)->isEnabled());
    EXPECT_EQ(dialog.Edit(1000)->text(), "321");
    EXPECT_EQ(dialog.Edit(1001)->text(), "400");
}

TEST_F(DialogsTest, PictureThenColourGivesAPlainCanvas)
{
    // An 8 by 8 picture, yet the surface is read at 10,10, beyond the picture's own size, so the
    // picture is spread over the surface.
    WriteSolidBmp(tempDir / "back.bmp", 8, 8, 0x0000FF);
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    platform.openAnswers.push_back({true, TempPath("back.bmp"), 1});
    Click(dialog, 1005);
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].title, "背景画像を開く");
    EXPECT_EQ(window->NewCanvasMemory().pictureFlag, 1);
    EXPECT_EQ(ColourAt(window->NewCanvasMemory().surface, 10, 10), 0x0000FFu);
    // A colour chosen after the picture clears the picture flag and fills the surface; OK then
    // makes a plain canvas and stores green 255 and red 0 in the settings.
    platform.colourAnswers.push_back(0x00FF00u);
    Click(dialog, 1003);
    EXPECT_EQ(window->NewCanvasMemory().pictureFlag, 0);
    EXPECT_EQ(ColourAt(window->NewCanvasMemory().surface, 10, 10), 0x00FF00u);
    Click(dialog, 1);
    EXPECT_EQ(window->Canvas().backgroundImageFlag, 0);
    EXPECT_EQ(InitInfo().backGreen, 255);
    EXPECT_EQ(InitInfo().backRed, 0);
}

TEST_F(DialogsTest, ChosenPictureIsReleasedWhenTheCanvasHasItsBackground)
{
    WriteSolidBmp(tempDir / "back.bmp", 8, 8, 0x0000FF);
    {
        NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
        platform.openAnswers.push_back({true, TempPath("back.bmp"), 1});
        Click(dialog, 1005);
        EXPECT_EQ(window->NewCanvasMemory().source.width, 8);
        Click(dialog, 1);
    }
    // After OK the canvas has the picture background, the chosen picture's pixels are released
    // (length 0), and the surface still shows the picture.
    EXPECT_EQ(window->Canvas().backgroundImageFlag, 1);
    EXPECT_EQ(window->NewCanvasMemory().source.pixels.length, 0);
    EXPECT_EQ(ColourAt(window->NewCanvasMemory().surface, 10, 10), 0x0000FFu);
}

TEST_F(DialogsTest, ColourDialogStartsFromTheSettingsColour)
{
    InitInfo().backRed = 0x112;  // only the low byte counts
    InitInfo().backBlue = 0x33;
    AppSettingsDialog dialog(window.get(), window->AppSettingsMemory(),
                             [this] { window->ShowCurrentTree(); });
    Click(dialog, 1003);
    ASSERT_EQ(platform.colourRequests.size(), 1u);
    // 0x330012 in the 0x00BBGGRR order is blue 0x33, green 0 and red 0x12, the low byte of 0x112;
    // the same value is put first among the custom colours.
    EXPECT_EQ(platform.colourRequests[0].initial, 0x330012u);
    EXPECT_EQ((*platform.colourRequests[0].customColours)[0], 0x330012u);
}

TEST_F(DialogsTest, SwatchPaintedAtItsPlaceInEachColourDialog)
{
    InitInfo().backRed = 0x20;
    InitInfo().backGreen = 0x80;
    InitInfo().backBlue = 0xC0;
    // 0xC08020 in the 0x00BBGGRR order is the same red 20, green 80, blue C0 as the settings, so
    // all three dialogs should paint one colour.
    window->Canvas().CreateCanvas(window.get(), 30, 20, 0xC08020, 0, MImage(), 35);
    NewCanvasDialog newCanvas(*window, window->Canvas(), window->NewCanvasMemory());
    CanvasSettingsDialog settings(*window, window->Canvas(), window->CanvasSettingsMemory());
    AppSettingsDialog app(window.get(), window->AppSettingsMemory(),
                          [this] { window->ShowCurrentTree(); });
    for (MTemplateDialog* dialog :
         std::initializer_list<MTemplateDialog*>{&newCanvas, &settings, &app}) {
        // Each dialog has a child named "swatch", kSwatchSize square; the grabbed picture must
        // show the colour at its centre and at its top-left corner.
        const QWidget* place = dialog->findChild<QWidget*>(QStringLiteral("swatch"));
        ASSERT_NE(place, nullptr) << dialog->objectName().toStdString();
        EXPECT_EQ(place->size(), QSize(kSwatchSize, kSwatchSize));
        const QImage shown = dialog->grab().toImage();
        EXPECT_EQ(shown.pixelColor(place->geometry().center()), QColor(0x20, 0x80, 0xC0))
            << dialog->objectName().toStdString();
        EXPECT_EQ(shown.pixelColor(place->geometry().topLeft()), QColor(0x20, 0x80, 0xC0));
    }
}

TEST_F(DialogsTest, PictureIntoTheSwatchSamplesEveryOtherColumnAndHalfRows)
{
    SwatchMemory memory;
    InitSwatch(memory, InitInfo());
    // Every pixel's red is its column and its green its memory row, so the swatch bytes reveal
    // which source pixel each was taken from.
    memory.source = SolidImage(100, 25, 0);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 100; ++column) {
            // Memory row `row` (bottom-up) is picture row 24 - row.
            SetPixel(memory.source, column, 24 - row,
                     static_cast<std::uint32_t>(column) | static_cast<std::uint32_t>(row) << 8);
        }
    }
    // Swatch row i, column k must hold source column 2k and memory row i/2: row 3, column 7 gives
    // red 14 and green 1.
    ASSERT_TRUE(PictureIntoSwatch(memory));
    EXPECT_EQ(memory.pictureFlag, 1);
    for (int i : {0, 1, 2, 3, 49}) {
        for (int k : {0, 1, 7, 49}) {
            // Three bytes per pixel, blue first, from the start of row i at i times the stride.
            const std::uint8_t* p =
                memory.swatch.pixels.data.get() + i * memory.swatch.stride + 3 * k;
            EXPECT_EQ(p[2], 2 * k) << i << "," << k;  // red: the source column
            EXPECT_EQ(p[1], i / 2) << i << "," << k;  // green: the source memory row
        }
    }
}

TEST_F(DialogsTest, UnreadablePictureKeepsTheSwatch)
{
    SwatchMemory memory;
    InitSwatch(memory, InitInfo());
    // With no source picture the call fails and the picture flag stays 0.
    EXPECT_FALSE(PictureIntoSwatch(memory));
    EXPECT_EQ(memory.pictureFlag, 0);
}

TEST_F(DialogsTest, CanvasSettingsShowTheCanvasIntervalAndValidate)
{
    // The canvas has interval 35; the dialog shows that rather than the default of 3.
    window->Canvas().CreateCanvas(window.get(), 30, 20, 0, 0, MImage(), 35);
    InitInfo().defaultInterval = 3;
    CanvasSettingsDialog dialog(*window, window->Canvas(), window->CanvasSettingsMemory());
    Watch(dialog);
    EXPECT_EQ(dialog.Edit(1006)->text(), "35");
    // -1 lies below the range and is refused with the interval message.
    SetField(dialog, 1006, "-1");
    platform.messages.clear();
    Click(dialog, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kIntervalMessage);
    // 60 is accepted and stored both as the default interval and as the canvas's interval.
    SetField(dialog, 1006, "60");
    Click(dialog, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(InitInfo().defaultInterval, 60);
    EXPECT_EQ(window->Canvas().updateInterval, 60);
}

// The garden's ivory as the canvas file holds it (0x00BBGGRR), and a picture background.
struct CanvasBackgroundCase {
    const char* name;
    std::uint8_t imageFlag;
};

// Runs each background test on a colour canvas and on a picture canvas, both with the ivory
// colour.
class CanvasSettingsBackgroundTest : public DialogsTest,
                                     public ::testing::WithParamInterface<CanvasBackgroundCase> {
protected:
    static constexpr std::uint32_t kIvory = 14937843;  // 0xE3EEF3: red F3, green EE, blue E3

    void SetUp() override
    {
        DialogsTest::SetUp();
        // The settings colour is black, so any copy of the canvas colour into it would show.
        InitInfo().backRed = InitInfo().backGreen = InitInfo().backBlue = 0;
        MImage picture = SolidImage(8, 8, kIvory);
        // One pixel of another colour at 0,0 keeps the picture from matching a solid fill.
        SetPixel(picture, 0, 0, 0x0000FF);
        window->Canvas().CreateCanvas(window.get(), 40, 30, kIvory, GetParam().imageFlag, picture,
                                      30);
        // A countdown of 12 differs from the interval of 30, so any reset would show.
        window->Canvas().updateCountdown = 12;
        platform.wallpaper.setPaths.clear();
    }
};

TEST_P(CanvasSettingsBackgroundTest, ShowTheCanvasColourAndOkUnchangedChangesNothing)
{
    MCanvas& canvas = window->Canvas();
    // The whole saved file and the planes stamp are recorded to show that OK with nothing changed
    // rewrites nothing.
    const std::string fileBefore = WholeSave();
    const std::uint64_t stampBefore = canvas.planesStamp;
    {
        CanvasSettingsDialog dialog(*window, window->Canvas(), window->CanvasSettingsMemory());
        // Only the colour canvas shows its colour in the swatch.
        if (GetParam().imageFlag == 0) {
            const QImage& swatch = window->CanvasSettingsMemory().surface;
            EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2),
                      QColor(0xF3, 0xEE, 0xE3));
        }
        Click(dialog, 1003);  // the colour dialog starts from the canvas's colour
        ASSERT_EQ(platform.colourRequests.size(), 1u);
        EXPECT_EQ(platform.colourRequests[0].initial, kIvory);
        // OK after opening the colour dialog without choosing (no answer queued) keeps colour,
        // flag, stamp, countdown, file and wallpaper.
        Click(dialog, 1);
    }
    EXPECT_EQ(canvas.backgroundColour, kIvory);
    EXPECT_EQ(canvas.backgroundImageFlag, GetParam().imageFlag);
    EXPECT_EQ(canvas.planesStamp, stampBefore);
    EXPECT_EQ(canvas.updateCountdown, 12);
    EXPECT_TRUE(platform.wallpaper.setPaths.empty());
    EXPECT_EQ(WholeSave(), fileBefore);
    EXPECT_EQ(InitInfo().backRed, 0);  // the previews' background stays as it was
}

TEST_P(CanvasSettingsBackgroundTest, AnotherIntervalKeepsTheBackground)
{
    MCanvas& canvas = window->Canvas();
    const std::uint64_t stampBefore = canvas.planesStamp;
    CanvasSettingsDialog dialog(*window, window->Canvas(), window->CanvasSettingsMemory());
    SetField(dialog, 1006, "45");
    Click(dialog, 1);
    EXPECT_EQ(canvas.updateInterval, 45);
    // A new interval resets the countdown to it, 45, while the background and stamp stay.
    EXPECT_EQ(canvas.updateCountdown, 45);
    EXPECT_EQ(canvas.backgroundColour, kIvory);
    EXPECT_EQ(canvas.backgroundImageFlag, GetParam().imageFlag);
    EXPECT_EQ(canvas.planesStamp, stampBefore);
    EXPECT_TRUE(platform.wallpaper.setPaths.empty());
}

TEST_P(CanvasSettingsBackgroundTest, AChosenColourBecomesTheBackgroundAndTheWallpaper)
{
    platform.colourAnswers.push_back(0x102030u);
    CanvasSettingsDialog dialog(*window, window->Canvas(), window->CanvasSettingsMemory());
    Click(dialog, 1003);
    Click(dialog, 1);
    // A chosen colour becomes the background with the image flag 0, sets the wallpaper once, and
    // its low byte, 0x30, becomes the settings red.
    EXPECT_EQ(window->Canvas().backgroundColour, 0x102030u);
    EXPECT_EQ(window->Canvas().backgroundImageFlag, 0);
    EXPECT_EQ(platform.wallpaper.setPaths.size(), 1u);
    EXPECT_EQ(InitInfo().backRed, 0x30);
}

// Instance names Colour and Picture keep the two cases apart.
INSTANTIATE_TEST_SUITE_P(Backgrounds, CanvasSettingsBackgroundTest,
                         ::testing::Values(CanvasBackgroundCase{"Colour", 0},
                                           CanvasBackgroundCase{"Picture", 1}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DialogsTest, CanvasSettingsShowTheRenewalAndKeepBytesFromElsewhereUnlessChanged)
{
    MCanvas& canvas = window->Canvas();
    canvas.CreateCanvas(window.get(), 30, 20, 0, 0, MImage(), 35);
    canvas.renewal.bytes[50] = 7;  // not a renewal setting: off, kept as it is
    {
        CanvasSettingsDialog dialog(*window, window->Canvas(), window->CanvasSettingsMemory());
        Watch(dialog);
        // A renewal that is off shows as 0; -2 is refused, and 0 accepted leaves byte 50 at 7.
        EXPECT_EQ(dialog.Edit(kRenewalEdit)->text(), "0");
        SetField(dialog, kRenewalEdit, "-2");
        platform.messages.clear();
        Click(dialog, 1);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kRenewalMessage);
        SetField(dialog, kRenewalEdit, "0");
        Click(dialog, 1);
        EXPECT_EQ(canvas.renewal.bytes[50], 7);
    }
    // A second dialog sets 30, which becomes the half-life.
    CanvasSettingsDialog dialog(*window, window->Canvas(), window->CanvasSettingsMemory());
    SetField(dialog, kRenewalEdit, "30");
    Click(dialog, 1);
    EXPECT_EQ(canvas.renewal.HalfLife(), 30);
}

TEST_F(DialogsTest, AppSettingsFollowTheAssociationBoxes)
{
    InitInfo().kiAssociated = 1;
    InitInfo().qobAssociated = 1;
    AppSettingsDialog dialog(window.get(), window->AppSettingsMemory(),
                             [this] { window->ShowCurrentTree(); });
    // With both associations on, 1013 and 1012 start checked, and 1002 starts checked too.
    EXPECT_TRUE(dialog.IsChecked(1013));
    EXPECT_TRUE(dialog.IsChecked(1012));
    EXPECT_TRUE(dialog.IsChecked(1002));
    dialog.SetChecked(1013, false);
    dialog.SetChecked(1002, false);
    // The removal reports nothing there, yet the tree kind alone is unassociated and its setting
    // goes off; unchecking 1002 turns previewTransparent off.
    platform.associations.unassociateAnswer = RemovalResult::NothingThere;
    Click(dialog, 1);
    EXPECT_EQ(InitInfo().kiAssociated, 0);
    EXPECT_EQ(InitInfo().qobAssociated, 1);  // the QOB box stayed checked
    EXPECT_EQ(InitInfo().previewTransparent, 0);
    EXPECT_EQ(platform.associations.unassociated, std::vector<DocumentKind>{DocumentKind::Tree});
}

TEST_F(DialogsTest, FailedAssociationKeepsTheSettingAndSaysSo)
{
    AppSettingsDialog dialog(window.get(), window->AppSettingsMemory(),
                             [this] { window->ShowCurrentTree(); });
    dialog.SetChecked(1013, true);
    dialog.SetChecked(1012, false);
    // The association fails at its file-type step: the setting stays 0 and an error owned by the
    // dialog names the kind.
    platform.associations.associateAnswer = AssociationStep::FileType;
    Click(dialog, 1);
    EXPECT_EQ(InitInfo().kiAssociated, 0);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text, "関連付けに失敗しました。KI");
    EXPECT_EQ(platform.messages.back().caption, "エラー");
    EXPECT_EQ(platform.messages.back().owner, static_cast<CommandTarget*>(&dialog));
}

class TransparencyModeTest : public DialogsTest {
protected:
    // Opens the dialog, checks one radio, types the opacity into 1168 and presses OK, which
    // applies the transparency to the window through the callback.
    void Choose(int radio, const QString& opacity)
    {
        TransparencyDialog dialog(window.get(), [this] { window->ApplyTransparency(); });
        dialog.SetChecked(radio, true);
        SetField(dialog, 1168, opacity);
        Click(dialog, 1);
    }
};

TEST_F(TransparencyModeTest, StartsFromTheSettings)
{
    InitInfo().transparencyMode = 2;
    InitInfo().opacity = 300;
    TransparencyDialog dialog(window.get(), [this] { window->ApplyTransparency(); });
    // Mode 2 checks 1133, and 300 is shown as stored.
    EXPECT_TRUE(dialog.IsChecked(1133));
    EXPECT_FALSE(dialog.IsChecked(1131));
    EXPECT_EQ(dialog.Edit(1168)->text(), "300");
}

TEST_F(TransparencyModeTest, FollowingTheSkinUsesItsColourKey)
{
    // Mode 0 takes the layer flags and the colour key from the skin.
    Choose(1131, "255");
    EXPECT_EQ(InitInfo().transparencyMode, 0);
    EXPECT_EQ(window->LayerFlags(), window->Skin().layerType);
    EXPECT_EQ(window->LayerColourKey(), window->Skin().layerColour);
}

TEST_F(TransparencyModeTest, SeeThroughUsesTheLowByteOfTheOpacity)
{
    // 300's low byte is 44 (300 minus 256), so the opacity is about 44/255 while the setting keeps
    // 300; "abc" reads as 0.
    Choose(1132, "300");
    EXPECT_EQ(InitInfo().transparencyMode, 1);
    EXPECT_EQ(InitInfo().opacity, 300);
    EXPECT_EQ(window->LayerFlags(), 2);
    EXPECT_NEAR(window->windowOpacity(), 44 / 255.0, 0.01);
    Choose(1132, "abc");
    EXPECT_EQ(InitInfo().opacity, 0);
    EXPECT_NEAR(window->windowOpacity(), 0.0, 0.01);
}

TEST_F(TransparencyModeTest, NoTransparencyIsOpaque)
{
    // Mode 2 leaves the window unlayered and fully opaque, still accepting drops.
    Choose(1133, "128");
    EXPECT_EQ(InitInfo().transparencyMode, 2);
    EXPECT_FALSE(window->IsLayered());
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    EXPECT_TRUE(window->acceptDrops());
}

TEST_F(DialogsTest, VersionDialogShowsItsLines)
{
    VersionDialog dialog(window.get());
    Watch(dialog);
    EXPECT_EQ(dialog.windowTitle(), "バージョン情報");
    EXPECT_FALSE(dialog.Edit(1015)->text().isEmpty());
    EXPECT_TRUE(dialog.Edit(1015)->isReadOnly());
    // The version the program states everywhere: the project's.
    const std::string cmake = ReadWholeFile(std::string(SYLVOSEER_SOURCE_DIR) + "/CMakeLists.txt");
    std::smatch project;
    ASSERT_TRUE(
        std::regex_search(cmake, project, std::regex(R"(project\(sylvoseer VERSION ([0-9.]+))")));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains(QString::fromStdString("SYLVOSEER version " + project[1].str())))
        << labels.join('|').toStdString();
    // OK ends the dialog once.
    Click(dialog, 1);
    EXPECT_EQ(ended, 1);
}

}  // namespace
