#pragma once
// The yardstick of the canvas picture's speed: a bare libpng encode and decode, at the library's
// defaults, of the tree layer and mask as the canvas file stores them. Shared by the side-by-side
// bench and the whole-command bench.
#include <png.h>

#include <cstdio>
#include <vector>

#include "canvas/MCanvas.h"

namespace barepng {

// The tree layer and mask as RGBA rows, top first, as the canvas file stores them.
inline std::vector<png_byte> RgbaPlane(const MCanvas& canvas)
{
    const int w = canvas.treeLayer.width;
    const int h = canvas.treeLayer.height;
    std::vector<png_byte> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* bgr =
            canvas.treeLayer.pixels.begin() + canvas.treeLayer.PixelOffset(0, y);
        const std::uint8_t* alpha =
            canvas.coverMask.begin() + static_cast<std::size_t>(h - 1 - y) * w;
        png_byte* out = rgba.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            out[4 * x] = bgr[3 * x + 2];
            out[4 * x + 1] = bgr[3 * x + 1];
            out[4 * x + 2] = bgr[3 * x];
            out[4 * x + 3] = alpha[x];
        }
    }
    return rgba;
}

// A bare libpng encode then decode of the plane at the library's defaults, through a file.
inline void BarePngRoundTrip(std::FILE* file, int w, int h, std::vector<png_byte>& plane,
                             std::vector<png_byte>& decoded)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    std::vector<png_bytep> decodedRows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        rows[y] = plane.data() + static_cast<std::size_t>(y) * w * 4;
        decodedRows[y] = decoded.data() + static_cast<std::size_t>(y) * w * 4;
    }
    std::rewind(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fflush(file);
    std::rewind(file);
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    png_read_update_info(png, info);
    png_read_image(png, decodedRows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace barepng
