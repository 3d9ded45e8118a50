#pragma once
// The limits every PNG read runs under, in one place: libpng's own caps (ancillary chunk size,
// how many ancillary chunks it keeps, width and height), a wrong CRC refused on every chunk, and
// the plausibility of the image size against what the stream still holds. A chunk or image that
// asks for more is refused before libpng or the reader allocates it.
#include <png.h>

#include <cstdint>
#include <optional>

// Sets libpng's chunk and size limits (the picture limits of PictureSizeLimit.h) and its CRC
// checks on a read structure. `bytesLeft` is what the stream holds
// after its current position (nothing when it cannot be known, as for a pipe); no chunk can be
// larger than that.
void LimitPngRead(png_structp png, std::optional<std::int64_t> bytesLeft);

// Whether a header's width and height are within the picture limits; checked before libpng sizes
// any buffer for the rows.
bool AllowedPngHeader(png_uint_32 width, png_uint_32 height);

// Whether an image of this header is within the picture limits, fits an MImage and its rows can
// inflate from the bytes left.
bool PlausiblePngSize(png_uint_32 width, png_uint_32 height, std::size_t rowBytes,
                      int samplesPerPixel, std::optional<std::int64_t> bytesLeft);
