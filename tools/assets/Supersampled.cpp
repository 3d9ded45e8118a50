/*
 * Draws at kScale times the output size on a premultiplied canvas, then Finish box-filters each
 * kScale by kScale block into one output pixel. The constructor scales the painter so callers draw
 * in output pixels. Finish ends that painter before reading the big image, so it is the last call
 * on the object.
 */
#include "Supersampled.h"

Supersampled::Supersampled(int width, int height)
    : big_(width * kScale, height * kScale, QImage::Format_ARGB32_Premultiplied),
      width_(width),
      height_(height)
{
    // A transparent start makes blocks that nothing is drawn on average to zero alpha.
    big_.fill(Qt::transparent);
    painter_.begin(&big_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.scale(kScale, kScale);
}

QImage Supersampled::Finish()
{
    painter_.end();
    QImage small(width_, height_, QImage::Format_ARGB32_Premultiplied);
    // With kScale 4, kCount is 16: a block summing to 8 gives (8 + 8) / 16 = 1, and the largest
    // sum, 16 × 255 = 4080, fits easily in int.
    constexpr int kCount = kScale * kScale;
    for (int y = 0; y < height_; ++y) {
        auto* out = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < width_; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kScale; ++dy) {
                const auto* in = reinterpret_cast<const QRgb*>(big_.constScanLine(y * kScale + dy));
                for (int dx = 0; dx < kScale; ++dx) {
                    const QRgb p = in[x * kScale + dx];
                    sum[0] += qAlpha(p);
                    sum[1] += qRed(p);
                    sum[2] += qGreen(p);
                    sum[3] += qBlue(p);
                }
            }
            // Premultiplied averages, rounded to nearest.
            out[x] = qRgba((sum[1] + kCount / 2) / kCount, (sum[2] + kCount / 2) / kCount,
                           (sum[3] + kCount / 2) / kCount, (sum[0] + kCount / 2) / kCount);
        }
    }
    // Averaging premultiplied values weights each colour by its coverage; this conversion then
    // divides the alpha back out.
    return small.convertToFormat(QImage::Format_ARGB32);
}
