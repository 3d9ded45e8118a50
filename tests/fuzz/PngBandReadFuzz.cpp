// The canvas picture's readers against each other: the whole reader (libpng) and the band reader,
// decoding every band, or keeping them and decoding each as its rows are touched. The input is
// read as given (a wrong CRC on any chunk is refused alike), then with every chunk's CRC made to
// match, so that mutations reach the image data. The band reader must give the whole reader's
// result, picture and mask; kept bands may only fail when touched or proven beside a redrawn one
// (their reader then reads the stream again whole), and a stream the whole reader refuses but
// whose record vouches for every chunk must fail once every band is touched. A write from what the
// band reader kept, with one row changed, must be read by libpng as that picture.
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "imaging/ChangedRows.h"
#include "imaging/PngBandStream.h"
#include "imaging/PngBandsOnTouch.h"
#include "imaging/PngFile.h"

namespace {

struct Read {
    int result = kPngDamaged;
    MImage image;
    MBytes mask;
};

bool Same(const Read& a, const Read& b)
{
    return a.image.width == b.image.width && a.image.height == b.image.height &&
           std::equal(a.image.pixels.begin(), a.image.pixels.end(), b.image.pixels.begin(),
                      b.image.pixels.end()) &&
           std::equal(a.mask.begin(), a.mask.end(), b.mask.begin(), b.mask.end());
}

Read ReadWhole(const std::string& bytes)
{
    Read read;
    const MemoryInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    read.result = ReadPngStream(input.stream(), read.image, read.mask, PngMask::With);
    return read;
}

// Reads `bytes` with the band reader as `rows` says, touches every row, changes one pixel of the
// middle row, writes from the bands and reads that back whole.
void CheckBandReading(const std::string& bytes, BandRows rows, const Read& whole)
{
    Read band;
    PngBandCache cache;
    const MemoryInput input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    band.result = ReadCanvasPngStream(input.stream(), band.image, band.mask, &cache, rows);
    const std::int32_t height = band.image.height;
    if (rows == BandRows::Keep && band.result == kPngOk && whole.result != kPngOk) {
        // Kept bands are trusted through the record: a band whose chunk the record names (by its
        // CRC) but whose bytes do not give the recorded rows is found when it is decoded, and its
        // reader then reads the stream again whole, as the whole reader does.
        PngBandsOnTouch touched(cache, band.image, band.mask);
        for (std::int32_t row = 0; row < height; ++row) {
            touched.Touch(row);
        }
        Check(touched.Failed());
        return;
    }
    Check(band.result == whole.result);
    if (band.result != kPngOk) {
        return;
    }
    const std::int32_t middle = height / 2;
    PngBandsOnTouch touched(cache, band.image, band.mask);
    ChangedRows changed;
    changed.Reset(height);
    touched.Touch(middle);
    changed.MarkWrapped(middle, 1);
    touched.ProveBandsBeside(changed);
    band.image.pixels.data[(height - 1 - middle) * band.image.stride] ^= 0x5A;
    Read expected;
    expected.image.CopyFrom(whole.image);
    expected.mask.CopyFrom(whole.mask);
    expected.image.pixels.data[(height - 1 - middle) * expected.image.stride] ^= 0x5A;
    if (touched.Failed()) {
        Check(rows == BandRows::Keep);
        return;
    }
    MemoryOutput out;
    Check(WriteBandedPngStream(out.stream(), band.image, band.mask, &cache, &changed) == 0);
    const Read written = ReadWhole(out.Bytes());
    Check(written.result == kPngOk && Same(written, expected));
    if (rows == BandRows::Decode) {
        Check(Same(band, expected));
    }
}

void CheckEveryReading(const std::string& bytes)
{
    const Read whole = ReadWhole(bytes);
    // The band layout only ever holds 8-bit RGBA; other pictures are the whole reader's alone.
    CheckBandReading(bytes, BandRows::Decode, whole);
    CheckBandReading(bytes, BandRows::Keep, whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) {
        return 0;
    }
    CheckAlsoWithMatchedCrcs(std::move(bytes), 0, CheckEveryReading);
    return 0;
}
