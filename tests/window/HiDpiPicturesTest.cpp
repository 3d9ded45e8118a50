// The pictures of the window and the dialogs on a screen at 200 %: drawn in device pixels (the
// part previews as exact doubles of the stamped pixels, the text, the swatch's picture and the
// tree features' previews with their own detail), and drawn again when the window moves to a
// screen at 100 % and back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "WindowFixture.h"
#include "canvas/MCanvas.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/dialogs/TreeFeaturesDialog.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/widgets/ImageAdapter.h"

namespace {

// Qt's offscreen platform with two screens side by side: the first (where windows open) at
// 200 %, the second at 100 %. Set before the test run makes its application.
const bool kTwoScales = qputenv(
    "QT_QPA_PLATFORM", "offscreen:configfile=" SYLVOSEER_TEST_DATA "/offscreen/two-scales.json");

enum Screen { kHiDpi = 0, kNormal = 1 };

void MoveToScreen(QWidget& widget, Screen which)
{
    QScreen* screen = QGuiApplication::screens().at(which);
    widget.winId();  // the native window the screen belongs to
    widget.windowHandle()->setScreen(screen);
    widget.move(screen->geometry().topLeft() + QPoint(20, 20));
    // A paint request finds the new ratio and draws the pictures again.
    widget.grab();
}

// Whether every 2 x 2 block of device pixels is one colour: a picture drawn at logical size and
// blown up.
bool MerelyDoubled(const QImage& picture)
{
    for (int y = 0; y + 1 < picture.height(); y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb c = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != c || picture.pixel(x, y + 1) != c ||
                picture.pixel(x + 1, y + 1) != c) {
                return false;
            }
        }
    }
    return true;
}

// Whether `surface` shows `picture` with each of its pixels as a ratio x ratio block.
::testing::AssertionResult ShowsEachPixelAsABlock(const QImage& surface, const QImage& picture,
                                                  int ratio)
{
    if (surface.size() != picture.size() * ratio) {
        return ::testing::AssertionFailure()
               << "surface " << surface.width() << "x" << surface.height() << ", picture "
               << picture.width() << "x" << picture.height();
    }
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (ColourAt(surface, x, y) != ColourAt(picture, x / ratio, y / ratio)) {
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class HiDpiPicturesTest : public WindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kTwoScales);
        WindowFixture::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        Start();
        InitInfo().noMutantPrompt = 1;
        window->HandleCommand(kCmdNewTree);
        ASSERT_EQ(window->ShowCurrentTree(), 0);
        platform.messages.clear();
    }

    // Each skinned child's surface covers its place in device pixels at `ratio`.
    void ExpectChildSurfacesAt(int ratio)
    {
        const std::vector<MSkinnedChild*> children = {
            &window->CloseButton(),   &window->MinimizeButton(),   &window->PlantTreeButton(),
            &window->MenuButton(),    &window->HanaDisplay(),      &window->HappaDisplay(),
            &window->KiNameDisplay(), &window->KiFileNameDisplay()};
        for (const MSkinnedChild* child : children) {
            const std::string name = child->objectName().toStdString();
            EXPECT_EQ(child->Surface().devicePixelRatio(), ratio) << name;
            EXPECT_EQ(child->Surface().size(),
                      QSize(child->PlaceWidth(), child->PlaceHeight()) * ratio)
                << name;
        }
    }
};

TEST_F(HiDpiPicturesTest, MainWindowPicturesFollowTheScreensScale)
{
    ASSERT_EQ(window->devicePixelRatioF(), 2.0);
    ExpectChildSurfacesAt(2);
    const QImage closeButton = window->CloseButton().Surface();
    // The previews are the stamped pixels, each an exact 2 x 2 block, as the face's pixels.
    const QImage hana = ToQImage(window->HanaWork());
    ASSERT_FALSE(hana.isNull());
    EXPECT_TRUE(ShowsEachPixelAsABlock(window->HanaDisplay().Surface(), hana, 2));
    EXPECT_TRUE(
        ShowsEachPixelAsABlock(window->HappaDisplay().Surface(), ToQImage(window->HappaWork()), 2));
    // The tree's name is drawn at the screen's resolution, not as doubled pixels.
    ASSERT_FALSE(window->KiNameDisplay().Text().empty());
    const QImage name = window->KiNameDisplay().grab().toImage();
    EXPECT_EQ(name.devicePixelRatio(), 2.0);
    EXPECT_FALSE(MerelyDoubled(name));

    MoveToScreen(*window, kNormal);
    ASSERT_EQ(window->devicePixelRatioF(), 1.0);
    ExpectChildSurfacesAt(1);
    EXPECT_TRUE(ShowsEachPixelAsABlock(window->HanaDisplay().Surface(), hana, 1));
    EXPECT_EQ(window->FaceSurface().size(), QSize(window->Face().width, window->Face().height));

    MoveToScreen(*window, kHiDpi);
    ExpectChildSurfacesAt(2);
    EXPECT_TRUE(ShowsEachPixelAsABlock(window->HanaDisplay().Surface(), hana, 2));
    // A button shows the picture of its state again.
    EXPECT_EQ(window->CloseButton().Surface(), closeButton);
}

TEST_F(HiDpiPicturesTest, SwatchPictureIsSampledInDevicePixels)
{
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    const SwatchMemory& memory = window->NewCanvasMemory();
    ASSERT_EQ(dialog.devicePixelRatioF(), 2.0);
    EXPECT_EQ(memory.surface.devicePixelRatio(), 2.0);
    EXPECT_EQ(memory.surface.size(), QSize(2 * kSwatchSize, 2 * kSwatchSize));

    // A picture of one-pixel stripes and squares, twice the swatch's side.
    MImage picture = SolidImage(2 * kSwatchSize, 2 * kSwatchSize, 0x000000);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            SetPixel(picture, x, y, (x + y) % 2 == 0 ? 0xFFFFFF : static_cast<std::uint32_t>(x));
        }
    }
    WriteBmp(nullptr, TempPath("stripes.bmp"), picture);
    platform.openAnswers.push_back({true, TempPath("stripes.bmp"), 1});
    Click(dialog, 1005);
    ASSERT_EQ(memory.pictureFlag, 1);
    // The swatch itself keeps every other pixel; the surface shows every pixel of the picture.
    EXPECT_EQ(ColourAt(ToQImage(memory.swatch), 1, 0), 2u);
    ASSERT_EQ(memory.surface.size(), QSize(100, 100));
    EXPECT_FALSE(MerelyDoubled(memory.surface));
    EXPECT_TRUE(ShowsEachPixelAsABlock(memory.surface, ToQImage(picture), 1));
    // What the dialog paints is that surface, at the swatch's place.
    const QWidget* place = dialog.findChild<QWidget*>(QStringLiteral("swatch"));
    ASSERT_NE(place, nullptr);
    const QImage shown = dialog.grab().toImage();
    EXPECT_TRUE(ShowsEachPixelAsABlock(shown.copy(QRect(place->pos() * 2, place->size() * 2)),
                                       memory.surface, 1));

    MoveToScreen(dialog, kNormal);
    EXPECT_EQ(memory.surface.devicePixelRatio(), 1.0);
    EXPECT_TRUE(ShowsEachPixelAsABlock(memory.surface, ToQImage(memory.swatch), 1));
}

// "The size of the desktop" on a 200 % screen is its logical size with a zoom of 2; on a 100 %
// screen, or with a size typed in, the zoom is 1.
TEST_F(HiDpiPicturesTest, ACanvasTheSizeOfTheDesktopKeepsTheScreensZoom)
{
    for (const Screen which : {kHiDpi, kNormal}) {
        MoveToScreen(*window, which);
        const QScreen* screen = QGuiApplication::screens().at(which);
        const int zoom = which == kHiDpi ? 2 : 1;
        const DesktopCanvas shape = DesktopCanvasShape(window.get());
        EXPECT_EQ(shape.zoom, zoom);
        EXPECT_EQ(shape.size, screen->size());
        EXPECT_EQ(shape.size * zoom, screen->size() * screen->devicePixelRatio());

        NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
        Click(dialog, 1002);
        Click(dialog, 1);
        EXPECT_EQ(window->Canvas().renewal.Zoom(), zoom);
        EXPECT_EQ(QSize(window->Canvas().treeLayer.width, window->Canvas().treeLayer.height),
                  shape.size);
    }
    MoveToScreen(*window, kHiDpi);
    NewCanvasDialog dialog(*window, window->Canvas(), window->NewCanvasMemory());
    SetField(dialog, 1000, "300");
    SetField(dialog, 1001, "200");
    Click(dialog, 1);
    EXPECT_EQ(window->Canvas().renewal.Zoom(), 1);
    EXPECT_EQ(window->Canvas().treeLayer.width, 300);
}

TEST_F(HiDpiPicturesTest, TreeFeaturePreviewsAreScaledToDevicePixels)
{
    TreeFeaturesDialog dialog(*window, window->CurrentTree(),
                              [this] { window->ShowCurrentTree(); });
    for (int k = 0; k < 3; ++k) {
        const QLabel* preview = dialog.PartPreview(static_cast<PartSlot>(k));
        const QPixmap pixmap = preview->pixmap();
        ASSERT_FALSE(pixmap.isNull()) << k;
        EXPECT_EQ(pixmap.devicePixelRatio(), 2.0) << k;
        const QSize fitted =
            pixmap.size().scaled(preview->contentsRect().size() * 2, Qt::KeepAspectRatio);
        EXPECT_EQ(pixmap.size(), fitted) << k;
        EXPECT_TRUE(pixmap.width() == 2 * preview->contentsRect().width() ||
                    pixmap.height() == 2 * preview->contentsRect().height())
            << k;
        EXPECT_FALSE(MerelyDoubled(pixmap.toImage())) << k;
    }
    MoveToScreen(dialog, kNormal);
    const QLabel* flower = dialog.PartPreview(PartSlot::Hana);
    EXPECT_EQ(flower->pixmap().devicePixelRatio(), 1.0);
    EXPECT_TRUE(flower->pixmap().width() == flower->contentsRect().width() ||
                flower->pixmap().height() == flower->contentsRect().height());
}

}  // namespace
