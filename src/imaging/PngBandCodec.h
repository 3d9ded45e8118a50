#pragma once
// One band of rows of a canvas picture as PNG image data: the rows in PNG's RGBA layout (colour
// from the picture, alpha from its mask), filtered and deflated on their own, ending at a byte
// boundary with an empty stored block, so that bands can be joined into one zlib stream, kept,
// reused and inflated one by one. An encoder or decoder holds its zlib state and work buffers for
// the bands it handles; each thread uses its own.
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

// A band's deflated bytes with their CRC-32 (which the chunk holding them is checked by), and the
// Adler-32 and length of its filtered rows, which the stream's checksum is joined from. A band
// kept from a stream read without decoding its rows has not been inflated yet: its rows are not
// in the picture, and its Adler-32 is the one the stream's band record gives.
struct PngBand {
    std::vector<std::uint8_t> deflated;
    std::uint32_t crc = 0;
    std::uint32_t adler = 1;
    std::int64_t rawBytes = 0;
    bool decoded = true;
};

// Filtered bytes of `rows` PNG rows of width w: a filter byte and 4 w samples each.
std::int64_t PngBandRawBytes(std::int32_t width, std::int32_t rows);

class PngBandEncoder {
public:
    PngBandEncoder();
    ~PngBandEncoder();
    PngBandEncoder(const PngBandEncoder&) = delete;
    PngBandEncoder& operator=(const PngBandEncoder&) = delete;

    // Encodes PNG rows [firstRow, firstRow + rows) (0 = top) of `image` with alpha from `mask`.
    bool Encode(const MImage& image, const MBytes& mask, std::int32_t firstRow, std::int32_t rows,
                PngBand& band);

private:
    z_stream stream_{};
    bool ready_ = false;
    std::vector<std::uint8_t> raw_;
    std::vector<std::uint8_t> deflated_;  // room for the worst case; the band keeps what is used
    std::vector<std::uint8_t> previous_;
    std::vector<std::uint8_t> current_;
};

class PngBandDecoder {
public:
    PngBandDecoder();
    ~PngBandDecoder();
    PngBandDecoder(const PngBandDecoder&) = delete;
    PngBandDecoder& operator=(const PngBandDecoder&) = delete;

    // Inflates `band.deflated`, which must end exactly at a block boundary after giving the rows'
    // bytes, unfilters the rows into PNG rows [firstRow, firstRow + rows) of `image` and `mask`
    // (already of the picture's size) and sets the band's Adler-32 and length. False when the
    // data is not such a band: nothing else about the picture is to be trusted then.
    bool Decode(PngBand& band, std::int32_t firstRow, std::int32_t rows, MImage& image,
                MBytes& mask);

private:
    z_stream stream_{};
    bool ready_ = false;
    std::vector<std::uint8_t> raw_;
    std::vector<std::uint8_t> above_;  // zeros: the row above the top of the picture
};
