/*
 * Converts an MImage into an upright QImage once its buffer is known to cover every row.
 */
#include "desktop/widgets/ImageAdapter.h"

#include "imaging/MImage.h"

QImage ToQImage(const MImage& image)
{
    // Rows hold three bytes per pixel, so a width of 10 needs a stride of at least 30. The buffer
    // must hold stride × height bytes, and that product is computed in 64 bits.
    if (image.width <= 0 || image.height <= 0 || image.stride < 3 * image.width ||
        image.pixels.length < static_cast<std::int64_t>(image.stride) * image.height) {
        return {};
    }
    const QImage wrapped(image.pixels.data.get(), image.width, image.height, image.stride,
                         QImage::Format_BGR888);
    return wrapped.mirrored(false, true);
}
