// See-through painted with alpha: the colour key cleared exactly, the opacity scaled exactly, the
// size and device pixel ratio kept.
#include <gtest/gtest.h>

#include <QImage>

#include "desktop/widgets/SeeThroughPainting.h"

namespace {

// RGB32 stores every pixel with full alpha, so each case starts from an opaque pixel.
QImage OnePixel(QRgb colour)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, colour);
    return image;
}

struct KeyCase {
    QRgb pixel;
    // Red is the low byte of the key, so magenta (255, 0, 255) is 0xFF00FF whichever way it is
    // read.
    std::uint32_t key;  // 0x00BBGGRR
    // Compared as the stored word, so 0 means the pixel was cleared to fully transparent black.
    QRgb expected;      // premultiplied
};

class ColourKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColourKeyTest, OnlyTheKeyColourBecomesTransparent)
{
    const KeyCase c = GetParam();
    const QImage result = WithColourKeyCleared(OnePixel(c.pixel), c.key);
    ASSERT_EQ(result.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(reinterpret_cast<const QRgb*>(result.constScanLine(0))[0], c.expected);
}

// A pixel is cleared only on an exact match: (254, 0, 255) against key 0xFF00FF differs by one in
// red and stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ColourKeyTest,
    ::testing::Values(KeyCase{qRgb(255, 0, 255), 0xFF00FF, 0u},
                      KeyCase{qRgb(254, 0, 255), 0xFF00FF, qRgb(254, 0, 255)},
                      KeyCase{qRgb(10, 20, 30), 0x1E140A, 0u},
                      // Red is the low byte of the key: 0x0A141E is not (10, 20, 30).
                      KeyCase{qRgb(10, 20, 30), 0x0A141E, qRgb(10, 20, 30)},
                      KeyCase{qRgb(0, 0, 0), 0x000000, 0u}));

struct OpacityCase {
    QRgb pixel;
    int alpha;
    int red, green, blue, expectedAlpha;  // premultiplied
};

class OpacityTest : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(OpacityTest, EveryChannelIsScaledAndRounded)
{
    const OpacityCase c = GetParam();
    const QImage result = WithOpacity(OnePixel(c.pixel), static_cast<std::uint8_t>(c.alpha));
    const QRgb p = reinterpret_cast<const QRgb*>(result.constScanLine(0))[0];
    EXPECT_EQ(qRed(p), c.red);
    EXPECT_EQ(qGreen(p), c.green);
    EXPECT_EQ(qBlue(p), c.blue);
    EXPECT_EQ(qAlpha(p), c.expectedAlpha);
}

// Each channel is multiplied by alpha / 255 and rounded: 200 at 128 gives 100.39, so 100, and 100
// gives 50.2, so 50. White at 44 gives 44 in every channel, and alpha 0 leaves nothing.
INSTANTIATE_TEST_SUITE_P(Pixels, OpacityTest,
                         ::testing::Values(OpacityCase{qRgb(200, 100, 0), 255, 200, 100, 0, 255},
                                           OpacityCase{qRgb(200, 100, 0), 128, 100, 50, 0, 128},
                                           OpacityCase{qRgb(255, 255, 255), 44, 44, 44, 44, 44},
                                           OpacityCase{qRgb(200, 100, 3), 0, 0, 0, 0, 0}));

// A 6 x 4 picture at ratio 2.0 goes through both functions, and each result keeps both the logical
// size and the ratio.
TEST(SeeThroughPaintingTest, SizeAndDevicePixelRatioAreKept)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    picture.setDevicePixelRatio(2.0);
    for (const QImage& result :
         {WithColourKeyCleared(picture, 0xFF00FF), WithOpacity(picture, 9)}) {
        EXPECT_EQ(result.size(), QSize(6, 4));
        EXPECT_DOUBLE_EQ(result.devicePixelRatio(), 2.0);
    }
}

}  // namespace
