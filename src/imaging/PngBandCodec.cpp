#include "imaging/PngBandCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Chosen by measurement on a young and on a grown canvas: rows after a band's first are filtered
// against the row above, and deflated looking for runs only (a canvas is mostly runs of one
// pixel, which the filters turn into runs of zeros). Against libpng's defaults on the whole
// picture this is about as small on a young canvas and smaller on a grown one, at well under
// half the work. The first row of a band is filtered against its left neighbour only, so a band
// never needs its neighbour to be decoded.
constexpr int kLevel = 1;
constexpr int kStrategy = Z_RLE;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kFilterUp = 2;
constexpr std::uint8_t kFilterAverage = 3;
constexpr std::uint8_t kFilterPaeth = 4;
constexpr int kBytesPerPixel = 4;

// PNG row `row` (0 = top) in RGBA: colour from memory row height - 1 - row, alpha from the mask.
void GatherRow(const MImage& image, const MBytes& mask, std::int32_t row, std::uint8_t* out)
{
    const std::int64_t memoryRow = image.height - 1 - row;
    const std::uint8_t* in = image.pixels.begin() + memoryRow * image.stride;
    const std::uint8_t* alpha = mask.begin() + memoryRow * image.width;
    for (std::int32_t x = 0; x < image.width; ++x, in += 3, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = alpha[x];
    }
}

void ScatterRow(const std::uint8_t* in, std::int32_t row, MImage& image, MBytes& mask)
{
    const std::int64_t memoryRow = image.height - 1 - row;
    std::uint8_t* out = image.pixels.begin() + memoryRow * image.stride;
    std::uint8_t* alpha = mask.begin() + memoryRow * image.width;
    for (std::int32_t x = 0; x < image.width; ++x, in += 4, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        alpha[x] = in[3];
    }
    // The row fill is part of the picture's bytes and is always zero.
    std::fill(out, image.pixels.begin() + (memoryRow + 1) * image.stride, std::uint8_t{0});
}

int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Undoes one row's filter in place; `above` is the unfiltered row above (zeros for none).
bool Unfilter(std::uint8_t type, std::uint8_t* row, const std::uint8_t* above, std::size_t n)
{
    constexpr std::size_t bpp = kBytesPerPixel;
    switch (type) {
        case kFilterNone:
            return true;
        case kFilterSub:
            for (std::size_t i = bpp; i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            }
            return true;
        case kFilterUp:
            for (std::size_t i = 0; i < n; ++i) {
                row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
            }
            return true;
        case kFilterAverage:
            for (std::size_t i = 0; i < n; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + ((left + above[i]) >> 1));
            }
            return true;
        case kFilterPaeth:
            for (std::size_t i = 0; i < n; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                const int upperLeft = i >= bpp ? above[i - bpp] : 0;
                row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left, above[i], upperLeft));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

std::int64_t PngBandRawBytes(std::int32_t width, std::int32_t rows)
{
    return (1 + kBytesPerPixel * static_cast<std::int64_t>(width)) * rows;
}

PngBandEncoder::PngBandEncoder()
{
    ready_ = deflateInit2(&stream_, kLevel, Z_DEFLATED, -MAX_WBITS, 8, kStrategy) == Z_OK;
}

PngBandEncoder::~PngBandEncoder()
{
    if (ready_) {
        deflateEnd(&stream_);
    }
}

bool PngBandEncoder::Encode(const MImage& image, const MBytes& mask, std::int32_t firstRow,
                            std::int32_t rows, PngBand& band)
{
    if (!ready_ || deflateReset(&stream_) != Z_OK) {
        return false;
    }
    const std::size_t rowBytes = kBytesPerPixel * static_cast<std::size_t>(image.width);
    raw_.resize(static_cast<std::size_t>(PngBandRawBytes(image.width, rows)));
    previous_.resize(rowBytes);
    current_.resize(rowBytes);
    std::uint8_t* out = raw_.data();
    for (std::int32_t i = 0; i < rows; ++i, out += rowBytes + 1) {
        GatherRow(image, mask, firstRow + i, current_.data());
        if (i == 0) {
            out[0] = kFilterSub;
            std::memcpy(out + 1, current_.data(), std::min(rowBytes, std::size_t{kBytesPerPixel}));
            for (std::size_t k = kBytesPerPixel; k < rowBytes; ++k) {
                out[1 + k] = static_cast<std::uint8_t>(current_[k] - current_[k - kBytesPerPixel]);
            }
        } else {
            out[0] = kFilterUp;
            for (std::size_t k = 0; k < rowBytes; ++k) {
                out[1 + k] = static_cast<std::uint8_t>(current_[k] - previous_[k]);
            }
        }
        std::swap(previous_, current_);
    }
    band.rawBytes = static_cast<std::int64_t>(raw_.size());
    band.adler =
        static_cast<std::uint32_t>(adler32(1, raw_.data(), static_cast<uInt>(raw_.size())));
    // The bound covers the data; the flush adds an empty stored block of five bytes at most.
    deflated_.resize(deflateBound(&stream_, static_cast<uLong>(raw_.size())) + 16);
    stream_.next_in = raw_.data();
    stream_.avail_in = static_cast<uInt>(raw_.size());
    stream_.next_out = deflated_.data();
    stream_.avail_out = static_cast<uInt>(deflated_.size());
    const int result = deflate(&stream_, Z_FULL_FLUSH);
    if (result != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0) {
        return false;
    }
    band.deflated.assign(deflated_.begin(), deflated_.end() - stream_.avail_out);
    band.crc = static_cast<std::uint32_t>(crc32_z(0, band.deflated.data(), band.deflated.size()));
    band.decoded = true;
    return true;
}

PngBandDecoder::PngBandDecoder()
{
    ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
}

PngBandDecoder::~PngBandDecoder()
{
    if (ready_) {
        inflateEnd(&stream_);
    }
}

bool PngBandDecoder::Decode(PngBand& band, std::int32_t firstRow, std::int32_t rows, MImage& image,
                            MBytes& mask)
{
    if (!ready_ || inflateReset(&stream_) != Z_OK) {
        return false;
    }
    const std::size_t rowBytes = kBytesPerPixel * static_cast<std::size_t>(image.width);
    raw_.resize(static_cast<std::size_t>(PngBandRawBytes(image.width, rows)));
    stream_.next_in = band.deflated.data();
    stream_.avail_in = static_cast<uInt>(band.deflated.size());
    stream_.next_out = raw_.data();
    stream_.avail_out = static_cast<uInt>(raw_.size());
    const int result = inflate(&stream_, Z_SYNC_FLUSH);
    // A band ends after its rows at a block boundary on a byte boundary (bit 128: waiting for a
    // block header; low bits: no bits left over), with every byte used. The inflater starts
    // without history, so data that refers back into another band fails here.
    constexpr int kAtBlockBoundary = 128;
    const bool whole = (result == Z_OK || result == Z_BUF_ERROR) && stream_.avail_in == 0 &&
                       stream_.avail_out == 0 && (stream_.data_type & kAtBlockBoundary) != 0 &&
                       (stream_.data_type & 7) == 0 && (stream_.data_type & 64) == 0;
    if (!whole) {
        return false;
    }
    band.rawBytes = static_cast<std::int64_t>(raw_.size());
    band.adler =
        static_cast<std::uint32_t>(adler32(1, raw_.data(), static_cast<uInt>(raw_.size())));
    above_.assign(rowBytes, 0);
    const std::uint8_t* above = above_.data();
    std::uint8_t* in = raw_.data();
    for (std::int32_t i = 0; i < rows; ++i, in += rowBytes + 1) {
        // A band's first row may look only at its own row, except at the top of the picture,
        // where the row above is zeros by definition.
        const bool needsAbove = in[0] >= kFilterUp;
        if ((i == 0 && firstRow != 0 && needsAbove) || !Unfilter(in[0], in + 1, above, rowBytes)) {
            return false;
        }
        ScatterRow(in + 1, firstRow + i, image, mask);
        above = in + 1;
    }
    band.decoded = true;
    return true;
}
