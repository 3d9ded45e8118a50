#include "imaging/PngReadLimits.h"

#include <algorithm>
#include <limits>

#include "imaging/MImage.h"
#include "imaging/PictureSizeLimit.h"

namespace {

// The largest chunk libpng may take in when the stream's length is unknown (libpng's own usual
// cap); a stream of known length caps it at its length.
constexpr std::int64_t kLargestChunk = 8000000;
// Ancillary chunks libpng would keep (text, suggested palettes, unknown chunks); they are ignored
// below, so none is kept, but the count stays bounded should one slip through.
constexpr png_uint_32 kKeptAncillaryChunks = 32;

// deflate never expands more than about 1032 to 1; a header that promises more image data than
// the rest of the stream could inflate to is refused before anything is allocated.
constexpr std::int64_t kMaxInflateRatio = 1032;
constexpr std::int64_t kInflateSlack = 4096;

}  // namespace

void LimitPngRead(png_structp png, std::optional<std::int64_t> bytesLeft)
{
    // No chunk can be longer than the stream holds; libpng reads 0 as "no limit", so the cap
    // never goes below one byte. (The image data is checked against the image size instead.)
    const std::int64_t chunkCap =
        std::clamp<std::int64_t>(bytesLeft.value_or(kLargestChunk), 1, kLargestChunk);
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(chunkCap));
    // The readers ask for no transformation, so no ancillary chunk changes the pixels: libpng
    // skips them all (checking their CRC) instead of decoding text, profiles or palettes.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // A wrong CRC is damage whatever the chunk: libpng would only warn about an ancillary one
    // (such as the band record or a text chunk) and read on, where the band reader refuses it.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_chunk_cache_max(png, kKeptAncillaryChunks);
    // libpng refuses a wider or taller header itself, before it sizes its row buffers.
    png_set_user_limits(png, static_cast<png_uint_32>(kMaxPictureSide),
                        static_cast<png_uint_32>(kMaxPictureSide));
}

bool AllowedPngHeader(png_uint_32 width, png_uint_32 height)
{
    return width >= 1 && height >= 1 && PictureSizeAllowed({width, height});
}

bool PlausiblePngSize(png_uint_32 width, png_uint_32 height, std::size_t rowBytes,
                      int samplesPerPixel, std::optional<std::int64_t> bytesLeft)
{
    if (!AllowedPngHeader(width, height)) {
        return false;
    }
    // Both sides are within the limits: the products below fit easily.
    const std::int64_t w = width;
    const std::int64_t h = height;
    const auto bytesPerRow = static_cast<std::int64_t>(rowBytes);
    if (bytesPerRow != w * samplesPerPixel ||
        static_cast<std::int64_t>(MImage::StrideFor(static_cast<std::int32_t>(w))) * h >
            std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    return !bytesLeft || bytesPerRow * h <= *bytesLeft * kMaxInflateRatio + kInflateSlack;
}
