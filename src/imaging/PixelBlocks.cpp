/*
 * Enlarges each pixel into a zoom x zoom block, filling the first row of each block pixel by pixel
 * and copying that row for the rest of the block.
 */
#include "imaging/PixelBlocks.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "imaging/MImage.h"

int EnlargeByBlocks(const MImage& picture, std::int32_t zoom, MImage& out)
{
    const std::int64_t blocks = std::max(zoom, 1);
    const std::int64_t w = picture.width * blocks;
    const std::int64_t h = picture.height * blocks;
    // The width limit is divided by 3 because the output stride, about 3 * w, must also fit in 32
    // bits.
    if (w > std::numeric_limits<std::int32_t>::max() / 3 ||
        h > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    out.SetSizeFilled(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), 0);
    out.FillBmpHeaders();
    for (std::int64_t row = 0; row < picture.height; ++row) {
        const std::uint8_t* from = picture.pixels.begin() + row * picture.stride;
        // Rows stay bottom-up. With zoom 3, input memory row 2 fills output rows 6 to 8.
        std::uint8_t* first = out.pixels.begin() + row * blocks * out.stride;
        for (std::int64_t x = 0; x < picture.width; ++x) {
            for (std::int64_t copy = 0; copy < blocks; ++copy) {
                std::memcpy(first + 3 * (x * blocks + copy), from + 3 * x, 3);
            }
        }
        // The other rows of the block are copies of the first.
        for (std::int64_t copy = 1; copy < blocks; ++copy) {
            // Copying the whole stride also copies the zeroed row fill.
            std::memcpy(first + copy * out.stride, first, static_cast<std::size_t>(out.stride));
        }
    }
    return 0;
}
