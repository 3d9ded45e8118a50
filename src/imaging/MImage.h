#pragma once
// A 24-bit raster: three bytes per pixel (blue, green, red), rows bottom-up in memory (memory row 0
// is the picture's bottom row), each row `stride` bytes (3 * width rounded up to 4). It carries
// the BMP headers that describe it and the path it was loaded from. Drawing surfaces belong to the
// window layer, which shows an MImage by wrapping its rows.
#include <cstdint>
#include <string>

#include "imaging/BmpHeaders.h"
#include "imaging/MBytes.h"

class MImage {
public:
    MImage() = default;
    MImage(MImage&&) noexcept = default;
    MImage& operator=(MImage&&) noexcept = default;

    // New pixel storage of h * stride bytes, contents undefined; headers untouched.
    int SetSize(std::int32_t w, std::int32_t h);
    // SetSize, then every byte (row fill included) = value.
    int SetSizeFilled(std::int32_t w, std::int32_t h, std::uint8_t value);
    // Both headers from width, height and stride.
    int FillBmpHeaders();
    // A deep copy of `other` (pixels, headers, size, path).
    void CopyFrom(const MImage& other);

    // Byte offset of pixel (x, y), y counted from the top of the picture.
    std::int64_t PixelOffset(std::int32_t x, std::int32_t y) const
    {
        return static_cast<std::int64_t>(height - 1 - y) * stride + 3 * x;
    }

    static std::int32_t StrideFor(std::int32_t w);

    MBytes pixels;
    BmpInfo info;
    BmpFileHeader fileHeader;
    std::string path;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
};
