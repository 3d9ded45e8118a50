/*
 * Both functions first convert to premultiplied ARGB, keeping the device pixel ratio, then rewrite
 * every pixel in place: one zeroes the key-colour pixels, the other scales all four channels.
 */
#include "desktop/widgets/SeeThroughPainting.h"

namespace {

QImage Premultiplied(const QImage& picture)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

int Scaled(int value, int alpha)
{
    // Rounds to nearest: value 200 at alpha 128 gives (25600 + 127) / 255 = 100; alpha 255 keeps
    // the value and alpha 0 gives 0.
    return (value * alpha + 127) / 255;
}

}  // namespace

QImage WithColourKeyCleared(const QImage& picture, std::uint32_t key)
{
    QImage result = Premultiplied(picture);
    // The key holds red in its low byte, so its bytes are swapped into qRgb order; qRgb sets alpha
    // 255, so only opaque pixels of the key colour match.
    const QRgb keyColour = qRgb(static_cast<int>(key & 0xFF), static_cast<int>((key >> 8) & 0xFF),
                                static_cast<int>((key >> 16) & 0xFF));
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (row[x] == keyColour) {
                row[x] = 0;
            }
        }
    }
    return result;
}

QImage WithOpacity(const QImage& picture, std::uint8_t alpha)
{
    QImage result = Premultiplied(picture);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(Scaled(qRed(p), alpha), Scaled(qGreen(p), alpha),
                           Scaled(qBlue(p), alpha), Scaled(qAlpha(p), alpha));
        }
    }
    return result;
}
