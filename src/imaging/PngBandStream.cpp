#include "imaging/PngBandStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "imaging/AdlerSplice.h"
#include "imaging/ChangedRows.h"
#include "imaging/ParallelWork.h"
#include "imaging/PngFile.h"
#include "imaging/StreamBytes.h"

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kColourTypeRgba = 6;
// The zlib header (32 KiB window, the "fastest" level hint, no dictionary) and the stream's end: an
// empty final block with fixed codes, then the Adler-32 of all rows, high byte first.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
constexpr std::array<std::uint8_t, 2> kFinalBlock = {0x03, 0x00};
constexpr std::size_t kTrailerBytes = kFinalBlock.size() + 4;
// deflate never expands more than about 1032 to 1 (the same bound the other PNG reader uses).
constexpr std::int64_t kMaxInflateRatio = 1032;
constexpr std::int64_t kInflateSlack = 4096;

struct Piece {
    const void* bytes;
    std::size_t size;
};

void PutBigEndian(std::uint32_t value, std::uint8_t* out)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

std::uint32_t GetBigEndian(const std::uint8_t* in)
{
    return static_cast<std::uint32_t>(in[0]) << 24 | static_cast<std::uint32_t>(in[1]) << 16 |
           static_cast<std::uint32_t>(in[2]) << 8 | in[3];
}

// One chunk whose data is the pieces one after another.
bool WriteChunk(std::FILE* file, const char (&type)[5], std::initializer_list<Piece> pieces)
{
    std::size_t length = 0;
    for (const Piece& piece : pieces) {
        length += piece.size;
    }
    if (length > 0x7FFFFFFFu) {
        return false;
    }
    std::array<std::uint8_t, 8> head{};
    PutBigEndian(static_cast<std::uint32_t>(length), head.data());
    std::memcpy(head.data() + 4, type, 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    for (const Piece& piece : pieces) {
        if (piece.size == 0) {
            continue;  // (zlib takes a null buffer as a request for the initial value)
        }
        crc = crc32_z(crc, static_cast<const Bytef*>(piece.bytes), piece.size);
        ok = ok && std::fwrite(piece.bytes, 1, piece.size, file) == piece.size;
    }
    std::array<std::uint8_t, 4> tail{};
    PutBigEndian(static_cast<std::uint32_t>(crc), tail.data());
    return ok && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

std::int32_t BandCount(std::int32_t height)
{
    return (height + PngBandCache::kBandRows - 1) / PngBandCache::kBandRows;
}

// The checksum of the whole stream joined from every band's own.
std::uint32_t CombinedAdler(const std::vector<PngBand>& bands)
{
    std::uint32_t adler = bands.front().adler;
    for (std::size_t k = 1; k < bands.size(); ++k) {
        adler = static_cast<std::uint32_t>(
            adler32_combine(adler, bands[k].adler, static_cast<z_off_t>(bands[k].rawBytes)));
    }
    return adler;
}

bool PictureFitsItsSize(const MImage& image, const MBytes& mask)
{
    return image.width >= 1 && image.height >= 1 && image.stride >= 3 * image.width &&
           static_cast<std::int64_t>(image.stride) * image.height <= image.pixels.length &&
           static_cast<std::int64_t>(image.width) * image.height <= mask.length;
}

bool WriteStream(std::FILE* file, const MImage& image, const std::vector<PngBand>& bands,
                 std::uint32_t adler)
{
    std::array<std::uint8_t, 13> header{};
    PutBigEndian(static_cast<std::uint32_t>(image.width), header.data());
    PutBigEndian(static_cast<std::uint32_t>(image.height), header.data() + 4);
    header[8] = 8;
    header[9] = kColourTypeRgba;
    std::array<std::uint8_t, kTrailerBytes> trailer{kFinalBlock[0], kFinalBlock[1]};
    PutBigEndian(adler, trailer.data() + kFinalBlock.size());
    bool ok = std::fwrite(kSignature.data(), 1, kSignature.size(), file) == kSignature.size() &&
              WriteChunk(file, "IHDR", {{header.data(), header.size()}});
    for (std::size_t k = 0; k < bands.size() && ok; ++k) {
        const bool first = k == 0;
        const bool last = k + 1 == bands.size();
        ok = WriteChunk(file, "IDAT",
                        {{kZlibHeader.data(), first ? kZlibHeader.size() : 0},
                         {bands[k].deflated.data(), bands[k].deflated.size()},
                         {trailer.data(), last ? trailer.size() : 0}});
    }
    return ok && WriteChunk(file, "IEND", {}) && std::ferror(file) == 0;
}

// Reads one chunk whose data may be at most `most` bytes; false on a short file, a wrong CRC or
// a longer chunk.
bool ReadChunk(std::FILE* file, std::array<char, 4>& type, std::vector<std::uint8_t>& data,
               std::int64_t most)
{
    std::array<std::uint8_t, 8> head{};
    if (std::fread(head.data(), 1, head.size(), file) != head.size()) {
        return false;
    }
    const std::int64_t length = GetBigEndian(head.data());
    const auto left = BytesLeft(file);
    if (length > std::min<std::int64_t>(most, 0x7FFFFFFF) || (left && length + 4 > *left)) {
        return false;
    }
    std::memcpy(type.data(), head.data() + 4, 4);
    data.resize(static_cast<std::size_t>(length));
    std::array<std::uint8_t, 4> crcBytes{};
    if (std::fread(data.data(), 1, data.size(), file) != data.size() ||
        std::fread(crcBytes.data(), 1, crcBytes.size(), file) != crcBytes.size()) {
        return false;
    }
    uLong crc = crc32(0, head.data() + 4, 4);
    if (!data.empty()) {  // (zlib takes a null buffer as a request for the initial value)
        crc = crc32_z(crc, data.data(), data.size());
    }
    return static_cast<std::uint32_t>(crc) == GetBigEndian(crcBytes.data());
}

bool IsType(const std::array<char, 4>& type, const char (&name)[5])
{
    return std::memcmp(type.data(), name, 4) == 0;
}

bool ValidZlibHeader(const std::uint8_t* bytes)
{
    const int cmf = bytes[0];
    const int flg = bytes[1];
    constexpr int kPresetDictionary = 0x20;
    return (cmf & 0x0F) == Z_DEFLATED && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 &&
           (flg & kPresetDictionary) == 0;
}

// Reads the stream's chunks when it is in the band layout: IHDR (8-bit RGBA, not interlaced), one
// IDAT per band of rows, IEND, the zlib header in front of the first band and the end block and
// checksum behind the last. The cache gets the size, the undecoded bands and the stream's
// checksum. False for anything else.
bool ReadBandChunks(std::FILE* file, PngBandCache& cache)
{
    std::array<std::uint8_t, kSignature.size()> signature{};
    std::array<char, 4> type{};
    std::vector<std::uint8_t> data;
    if (std::fread(signature.data(), 1, signature.size(), file) != signature.size() ||
        signature != kSignature || !ReadChunk(file, type, data, 13) || !IsType(type, "IHDR") ||
        data.size() != 13) {
        return false;
    }
    const std::int64_t width = GetBigEndian(data.data());
    const std::int64_t height = GetBigEndian(data.data() + 4);
    const std::array<std::uint8_t, 5> format = {8, kColourTypeRgba, 0, 0, 0};
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    if (!std::equal(format.begin(), format.end(), data.begin() + 8) || width < 1 || height < 1 ||
        width * height > limit ||
        MImage::StrideFor(static_cast<std::int32_t>(std::min(width, limit))) * height > limit) {
        return false;
    }
    const auto w = static_cast<std::int32_t>(width);
    const auto h = static_cast<std::int32_t>(height);
    const std::int32_t count = BandCount(h);
    std::vector<PngBand> bands(static_cast<std::size_t>(count));
    std::int64_t deflatedTotal = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int64_t raw = PngBandRawBytes(w, RowsOfBand(k, h));
        const std::int64_t most = raw + raw / 8 + 64 + kZlibHeader.size() + kTrailerBytes;
        std::vector<std::uint8_t>& bytes = bands[static_cast<std::size_t>(k)].deflated;
        if (!ReadChunk(file, type, bytes, most) || !IsType(type, "IDAT")) {
            return false;
        }
        const std::size_t front = k == 0 ? kZlibHeader.size() : 0;
        const std::size_t back = k + 1 == count ? kTrailerBytes : 0;
        if (bytes.size() < front + back || (front != 0 && !ValidZlibHeader(bytes.data())) ||
            (back != 0 && !std::equal(kFinalBlock.begin(), kFinalBlock.end(),
                                      bytes.end() - static_cast<std::ptrdiff_t>(back)))) {
            return false;
        }
        if (back != 0) {
            data.assign(bytes.end() - 4, bytes.end());  // the stream's checksum
        }
        bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(back), bytes.end());
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(front));
        deflatedTotal += static_cast<std::int64_t>(bytes.size());
        bands[static_cast<std::size_t>(k)].rawBytes = raw;
        bands[static_cast<std::size_t>(k)].decoded = false;
    }
    const std::uint32_t expectedAdler = GetBigEndian(data.data());
    std::array<char, 4> endType{};
    std::vector<std::uint8_t> endData;
    if (!ReadChunk(file, endType, endData, 0) || !IsType(endType, "IEND") ||
        PngBandRawBytes(w, h) > deflatedTotal * kMaxInflateRatio + kInflateSlack) {
        return false;
    }
    cache.width = w;
    cache.height = h;
    cache.bands = std::move(bands);
    cache.streamAdler = expectedAdler;
    return true;
}

// Decodes every band of the cache into the picture, which has the cache's size; false when a
// band's data or the stream's checksum is wrong.
bool DecodeBands(PngBandCache& cache, MImage& image, MBytes& mask)
{
    std::vector<PngBand>& bands = cache.bands;
    const bool decoded =
        RunInParallel<PngBandDecoder>(bands.size(), [&](PngBandDecoder& decoder, std::size_t k) {
            const auto band = static_cast<std::int32_t>(k);
            return decoder.Decode(bands[k], FirstRowOfBand(band), RowsOfBand(band, cache.height),
                                  image, mask);
        });
    return decoded && CombinedAdler(bands) == cache.streamAdler;
}

// The checksum of the stream of `bands` after the bands at `encoded` were encoded again: joined
// from every band's own when all are known, otherwise the previous stream's checksum with each
// encoded band's previous checksum replaced by its new one.
std::uint32_t StreamAdler(const std::vector<PngBand>& bands, std::int32_t width,
                          const std::vector<std::int32_t>& encoded,
                          const std::vector<std::uint32_t>& previousAdlers,
                          std::uint32_t previousStream)
{
    if (std::all_of(bands.begin(), bands.end(), [](const PngBand& band) { return band.decoded; })) {
        return CombinedAdler(bands);
    }
    std::int64_t total = 0;
    for (const PngBand& band : bands) {
        total += band.rawBytes;
    }
    std::uint32_t adler = previousStream;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const auto k = static_cast<std::size_t>(encoded[i]);
        const std::int64_t offset = PngBandRawBytes(width, FirstRowOfBand(encoded[i]));
        adler = AdlerWithPieceReplaced(adler, total, offset, bands[k].rawBytes, previousAdlers[i],
                                       bands[k].adler);
    }
    return adler;
}

}  // namespace

std::int32_t FirstRowOfBand(std::int32_t band)
{
    return band * PngBandCache::kBandRows;
}

std::int32_t RowsOfBand(std::int32_t band, std::int32_t height)
{
    return std::min(PngBandCache::kBandRows, height - FirstRowOfBand(band));
}

void PngBandCache::Clear()
{
    width = 0;
    height = 0;
    bands.clear();
    streamAdler = 1;
}

bool PngBandCache::Fits(std::int32_t w, std::int32_t h) const
{
    return w == width && h == height && w >= 1 && h >= 1 &&
           bands.size() == static_cast<std::size_t>(BandCount(h));
}

int WriteBandedPngStream(std::FILE* file, const MImage& image, const MBytes& mask,
                         PngBandCache* cache, const ChangedRows* changed)
{
    if (!PictureFitsItsSize(image, mask)) {
        return -1;
    }
    const std::int32_t h = image.height;
    const std::int32_t count = BandCount(h);
    const bool reuse = cache != nullptr && changed != nullptr && changed->Height() == h &&
                       cache->Fits(image.width, h);
    std::vector<PngBand> bands(static_cast<std::size_t>(count));
    std::vector<std::int32_t> pending;
    // The checksums the bands to encode had, for a stream some of whose bands were never decoded.
    std::vector<std::uint32_t> previousAdlers;
    bool undecodedToEncode = false;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t first = FirstRowOfBand(k);
        PngBand* kept = reuse ? &cache->bands[static_cast<std::size_t>(k)] : nullptr;
        if (kept != nullptr && !changed->AnyIn(first, first + RowsOfBand(k, h))) {
            bands[static_cast<std::size_t>(k)] = std::move(*kept);
        } else {
            pending.push_back(k);
            previousAdlers.push_back(kept != nullptr ? kept->adler : 1);
            undecodedToEncode = undecodedToEncode || (kept != nullptr && !kept->decoded);
        }
    }
    const std::uint32_t previousStream = reuse ? cache->streamAdler : 1;
    if (cache != nullptr) {
        cache->Clear();
    }
    // A band never decoded has no rows in the picture to encode.
    if (undecodedToEncode) {
        return -1;
    }
    const bool encoded =
        RunInParallel<PngBandEncoder>(pending.size(), [&](PngBandEncoder& encoder, std::size_t i) {
            const std::int32_t k = pending[i];
            return encoder.Encode(image, mask, FirstRowOfBand(k), RowsOfBand(k, h),
                                  bands[static_cast<std::size_t>(k)]);
        });
    if (!encoded) {
        return -1;
    }
    const std::uint32_t adler =
        StreamAdler(bands, image.width, pending, previousAdlers, previousStream);
    if (!WriteStream(file, image, bands, adler)) {
        return -1;
    }
    if (cache != nullptr) {
        cache->width = image.width;
        cache->height = h;
        cache->bands = std::move(bands);
        cache->streamAdler = adler;
    }
    return 0;
}

int ReadCanvasPngStream(std::FILE* file, MImage& image, MBytes& mask, PngBandCache* cache,
                        BandRows rows)
{
    PngBandCache read;
    const long start = std::ftell(file);
    if (start >= 0 && ReadBandChunks(file, read)) {
        image.SetSize(read.width, read.height);
        image.FillBmpHeaders();
        mask.Allocate(read.width * read.height);
        if (cache != nullptr && rows == BandRows::Keep) {
            *cache = std::move(read);
            return kPngOk;
        }
        if (DecodeBands(read, image, mask)) {
            if (cache != nullptr) {
                *cache = std::move(read);
            }
            return kPngOk;
        }
    }
    if (start >= 0 && std::fseek(file, start, SEEK_SET) != 0) {
        return kPngDamaged;
    }
    if (cache != nullptr) {
        cache->Clear();
    }
    return ReadPngStream(file, image, mask, PngMask::With);
}
