#include "imaging/PictureSizeLimit.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "imaging/FileHandle.h"

namespace {

// How far into a JPEG file the frame header is looked for: metadata (thumbnails, profiles)
// comes before it.
constexpr std::size_t kJpegHeadBytes = 1 << 20;

std::int64_t BigEndian(const std::uint8_t* p, int bytes)
{
    std::int64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = value << 8 | p[i];
    }
    return value;
}

std::int64_t LittleEndian32(const std::uint8_t* p)
{
    const std::uint32_t u =
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<std::int32_t>(u);
}

// PNG: the IHDR chunk follows the 8-byte signature; width and height are its first fields.
std::optional<PictureSize> PngSize(const std::vector<std::uint8_t>& head)
{
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1A, '\n'};
    if (head.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
        return std::nullopt;
    }
    return PictureSize{BigEndian(&head[16], 4), BigEndian(&head[20], 4)};
}

// BMP: width and height are the info header's first fields (a negative height is top-down).
std::optional<PictureSize> BmpSize(const std::vector<std::uint8_t>& head)
{
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M') {
        return std::nullopt;
    }
    return PictureSize{LittleEndian32(&head[18]), std::abs(LittleEndian32(&head[22]))};
}

// JPEG: the markers are walked to the first frame header (SOF0 to SOF15 except DHT, JPG and
// DAC), which holds the height, then the width.
std::optional<PictureSize> JpegSize(const std::vector<std::uint8_t>& head)
{
    if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 9 <= head.size()) {
        if (head[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = head[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            return PictureSize{BigEndian(&head[at + 7], 2), BigEndian(&head[at + 5], 2)};
        }
        at += 2 + static_cast<std::size_t>(BigEndian(&head[at + 2], 2));
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::string& path)
{
    const FileHandle file = OpenFileToRead(path);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> head(kJpegHeadBytes);
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    if (auto size = PngSize(head)) {
        return size;
    }
    if (auto size = BmpSize(head)) {
        return size;
    }
    return JpegSize(head);
}

bool PictureSizeAllowed(const PictureSize& size)
{
    return size.width <= kMaxPictureSide && size.height <= kMaxPictureSide &&
           size.width * size.height <= kMaxPicturePixels;
}
