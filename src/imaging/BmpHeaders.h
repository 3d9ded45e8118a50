#pragma once
// The two headers at the start of a 24-bit BMP file, packed exactly as on disk (little-endian).
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "file layouts assume a little-endian host");

#pragma pack(push, 1)
struct BmpFileHeader {
    std::uint16_t type = 0;  // 0x4D42, "BM"
    std::uint32_t fileSize = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::uint32_t pixelOffset = 0;
};

struct BmpInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

// The info header with its one-entry colour table (unused at 24 bits).
struct BmpInfo {
    BmpInfoHeader header;
    std::uint8_t colourTable[4] = {0, 0, 0, 0};
};
#pragma pack(pop)

static_assert(sizeof(BmpFileHeader) == 14);
static_assert(sizeof(BmpInfoHeader) == 40);
static_assert(sizeof(BmpInfo) == 44);
