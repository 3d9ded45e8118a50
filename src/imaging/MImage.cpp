/*
 * Lays out MImage pixels as rows of three bytes per pixel, each padded to a multiple of four
 * bytes, and keeps the BMP headers matching. FillBmpHeaders reads stride and height, so it belongs
 * after SetSize or a copy has set them.
 */
#include "imaging/MImage.h"

#include <algorithm>
#include <limits>

std::int32_t MImage::StrideFor(std::int32_t w)
{
    const std::int64_t bytes = 3 * static_cast<std::int64_t>(w);
    // For w = 5, 15 bytes round up to 16; w = 4 keeps 12.
    const std::int64_t rounded = bytes % 4 == 0 ? bytes : bytes + 4 - bytes % 4;
    // Clamping keeps huge or negative widths from wrapping when narrowed to 32 bits.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        rounded, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

int MImage::SetSize(std::int32_t w, std::int32_t h)
{
    width = w;
    height = h;
    stride = StrideFor(w);
    const std::int64_t total = static_cast<std::int64_t>(h) * stride;
    // A product that is not positive or does not fit a 32-bit length leaves the pixels empty.
    pixels.Allocate(total > 0 && total <= std::numeric_limits<std::int32_t>::max()
                        ? static_cast<std::int32_t>(total)
                        : 0);
    return 0;
}

int MImage::SetSizeFilled(std::int32_t w, std::int32_t h, std::uint8_t value)
{
    SetSize(w, h);
    std::fill(pixels.begin(), pixels.end(), value);
    return 0;
}

int MImage::FillBmpHeaders()
{
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height);
    // The pixel data starts at byte 54, after the 14-byte file header and the 40-byte info header.
    fileHeader = BmpFileHeader{0x4D42, imageBytes + 54, 0, 0, 54};
    info = BmpInfo{};
    info.header.biSize = 40;
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 24;
    info.header.biCompression = 0;
    info.header.biSizeImage = imageBytes;
    return 0;
}

void MImage::CopyFrom(const MImage& other)
{
    if (&other == this) {
        return;
    }
    pixels.CopyFrom(other.pixels);
    info = other.info;
    fileHeader = other.fileHeader;
    path = other.path;
    width = other.width;
    height = other.height;
    stride = other.stride;
}
