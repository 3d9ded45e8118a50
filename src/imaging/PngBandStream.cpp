#include "imaging/PngBandStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

#include "imaging/ChangedRows.h"
#include "imaging/ParallelWork.h"
#include "imaging/PictureSizeLimit.h"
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

// The band record (docs/formats/png-jpeg.md): an ancillary, private, unsafe-to-copy chunk before
// the first IDAT. A reader that does not know it skips it; an editor that changes the image data
// drops it. It holds its layout's version, the rows per band, and for each band the Adler-32 of
// its filtered rows and the CRC of the IDAT chunk that holds it, so that it vouches for exactly
// the chunks it was written with.
constexpr char kRecordType[5] = "bnDL";
constexpr std::uint8_t kRecordVersion = 1;
constexpr std::size_t kRecordHeadBytes = 5;
constexpr std::size_t kRecordBytesPerBand = 8;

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

std::uint32_t Crc(std::uint32_t crc, const void* bytes, std::size_t size)
{
    // (zlib takes a null buffer as a request for the initial value)
    return size == 0
               ? crc
               : static_cast<std::uint32_t>(crc32_z(crc, static_cast<const Bytef*>(bytes), size));
}

std::uint32_t CrcOf(const char (&type)[5], std::initializer_list<Piece> pieces)
{
    std::uint32_t crc = Crc(0, type, 4);
    for (const Piece& piece : pieces) {
        crc = Crc(crc, piece.bytes, piece.size);
    }
    return crc;
}

// One chunk whose data is the pieces one after another and whose CRC is `crc`.
bool WriteChunk(std::FILE* file, const char (&type)[5], std::initializer_list<Piece> pieces,
                std::uint32_t crc)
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
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    for (const Piece& piece : pieces) {
        ok = ok && (piece.size == 0 || std::fwrite(piece.bytes, 1, piece.size, file) == piece.size);
    }
    std::array<std::uint8_t, 4> tail{};
    PutBigEndian(crc, tail.data());
    return ok && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

bool WriteChunk(std::FILE* file, const char (&type)[5], std::initializer_list<Piece> pieces)
{
    return WriteChunk(file, type, pieces, CrcOf(type, pieces));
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

// The CRC of the IDAT chunk holding band k of `count`: the zlib header in front of the first band,
// the end block and checksum behind the last (joined from the band's own CRC, so that a band kept
// from the last write is not read again).
std::uint32_t BandChunkCrc(const PngBand& band, std::size_t k, std::size_t count,
                           const std::array<std::uint8_t, kTrailerBytes>& trailer)
{
    std::uint32_t crc = Crc(0, "IDAT", 4);
    if (k == 0) {
        crc = Crc(crc, kZlibHeader.data(), kZlibHeader.size());
    }
    crc = static_cast<std::uint32_t>(
        crc32_combine(crc, band.crc, static_cast<z_off_t>(band.deflated.size())));
    return k + 1 == count ? Crc(crc, trailer.data(), trailer.size()) : crc;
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
    std::vector<std::uint32_t> chunkCrcs(bands.size());
    std::vector<std::uint8_t> record(kRecordHeadBytes + kRecordBytesPerBand * bands.size());
    record[0] = kRecordVersion;
    PutBigEndian(PngBandCache::kBandRows, record.data() + 1);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        chunkCrcs[k] = BandChunkCrc(bands[k], k, bands.size(), trailer);
        std::uint8_t* entry = record.data() + kRecordHeadBytes + kRecordBytesPerBand * k;
        PutBigEndian(bands[k].adler, entry);
        PutBigEndian(chunkCrcs[k], entry + 4);
    }
    bool ok = std::fwrite(kSignature.data(), 1, kSignature.size(), file) == kSignature.size() &&
              WriteChunk(file, "IHDR", {{header.data(), header.size()}}) &&
              WriteChunk(file, kRecordType, {{record.data(), record.size()}});
    for (std::size_t k = 0; k < bands.size() && ok; ++k) {
        const bool first = k == 0;
        const bool last = k + 1 == bands.size();
        ok = WriteChunk(file, "IDAT",
                        {{kZlibHeader.data(), first ? kZlibHeader.size() : 0},
                         {bands[k].deflated.data(), bands[k].deflated.size()},
                         {trailer.data(), last ? trailer.size() : 0}},
                        chunkCrcs[k]);
    }
    return ok && WriteChunk(file, "IEND", {}) && std::ferror(file) == 0;
}

// One chunk as read: its type, its data, the CRC of its data alone and the chunk's CRC.
struct Chunk {
    std::array<char, 4> type{};
    std::vector<std::uint8_t> data;
    std::uint32_t dataCrc = 0;
    std::uint32_t crc = 0;

    bool Is(const char (&name)[5]) const { return std::memcmp(type.data(), name, 4) == 0; }
};

// Reads one chunk whose data may be at most `most` bytes; false on a short file, a wrong CRC or
// a longer chunk.
bool ReadChunk(std::FILE* file, Chunk& chunk, std::int64_t most)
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
    std::memcpy(chunk.type.data(), head.data() + 4, 4);
    chunk.data.resize(static_cast<std::size_t>(length));
    std::array<std::uint8_t, 4> crcBytes{};
    if (std::fread(chunk.data.data(), 1, chunk.data.size(), file) != chunk.data.size() ||
        std::fread(crcBytes.data(), 1, crcBytes.size(), file) != crcBytes.size()) {
        return false;
    }
    chunk.dataCrc = Crc(0, chunk.data.data(), chunk.data.size());
    chunk.crc = static_cast<std::uint32_t>(crc32_combine(Crc(0, head.data() + 4, 4), chunk.dataCrc,
                                                         static_cast<z_off_t>(chunk.data.size())));
    return chunk.crc == GetBigEndian(crcBytes.data());
}

// The zlib header of the band layout: deflate with the 32 KiB window (libpng inflates with the
// window the header names, a band alone with the largest), no preset dictionary.
bool BandZlibHeader(const std::uint8_t* bytes)
{
    const int cmf = bytes[0];
    const int flg = bytes[1];
    constexpr int kPresetDictionary = 0x20;
    return cmf == kZlibHeader[0] && (cmf * 256 + flg) % 31 == 0 && (flg & kPresetDictionary) == 0;
}

// Whether a header of this size is within the picture limits every reader keeps.
bool AllowedSize(std::uint32_t width, std::uint32_t height)
{
    return width >= 1 && height >= 1 && PictureSizeAllowed({width, height});
}

// The band record's Adler-32 and IDAT CRC of each band; empty when `chunk` is not a record of this
// layout for `count` bands.
std::vector<std::array<std::uint32_t, 2>> RecordedBands(const Chunk& chunk, std::int32_t count)
{
    const std::vector<std::uint8_t>& data = chunk.data;
    if (data.size() != kRecordHeadBytes + kRecordBytesPerBand * static_cast<std::size_t>(count) ||
        data[0] != kRecordVersion ||
        GetBigEndian(data.data() + 1) != static_cast<std::uint32_t>(PngBandCache::kBandRows)) {
        return {};
    }
    std::vector<std::array<std::uint32_t, 2>> bands(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < bands.size(); ++k) {
        const std::uint8_t* entry = data.data() + kRecordHeadBytes + kRecordBytesPerBand * k;
        bands[k] = {GetBigEndian(entry), GetBigEndian(entry + 4)};
    }
    return bands;
}

// A stream's chunks in the band layout, read without inflating anything.
struct BandChunks {
    PngBandCache cache;
    // The band record vouches for these very chunks: present, of this layout, naming each IDAT's
    // CRC, and its bands' checksums join into the stream's. The bands then hold their recorded
    // Adler-32.
    bool proven = false;
};

// Reads the stream's chunks when it is in the band layout: IHDR (8-bit RGBA, not interlaced,
// within the picture limits), perhaps the band record, one IDAT per band of rows, IEND, the zlib
// header in front of the first band and the end block and checksum behind the last. False for
// anything else.
bool ReadBandChunks(std::FILE* file, BandChunks& read)
{
    std::array<std::uint8_t, kSignature.size()> signature{};
    Chunk chunk;
    if (std::fread(signature.data(), 1, signature.size(), file) != signature.size() ||
        signature != kSignature || !ReadChunk(file, chunk, 13) || !chunk.Is("IHDR") ||
        chunk.data.size() != 13) {
        return false;
    }
    const std::uint32_t width = GetBigEndian(chunk.data.data());
    const std::uint32_t height = GetBigEndian(chunk.data.data() + 4);
    const std::array<std::uint8_t, 5> format = {8, kColourTypeRgba, 0, 0, 0};
    if (!std::equal(format.begin(), format.end(), chunk.data.begin() + 8) ||
        !AllowedSize(width, height)) {
        return false;
    }
    const auto w = static_cast<std::int32_t>(width);
    const auto h = static_cast<std::int32_t>(height);
    const std::int32_t count = BandCount(h);
    auto mostOf = [w, h](std::int32_t k) {
        const std::int64_t raw = PngBandRawBytes(w, RowsOfBand(k, h));
        return raw + raw / 8 + 64 + static_cast<std::int64_t>(kZlibHeader.size() + kTrailerBytes);
    };
    const std::int64_t recordBytes =
        static_cast<std::int64_t>(kRecordHeadBytes + kRecordBytesPerBand * count);
    if (!ReadChunk(file, chunk, std::max(recordBytes, mostOf(0)))) {
        return false;
    }
    std::vector<std::array<std::uint32_t, 2>> recorded;
    if (chunk.Is(kRecordType)) {
        recorded = RecordedBands(chunk, count);
        if (!ReadChunk(file, chunk, mostOf(0))) {
            return false;
        }
    }
    bool vouched = !recorded.empty();
    std::vector<PngBand> bands(static_cast<std::size_t>(count));
    std::int64_t deflatedTotal = 0;
    std::uint32_t expectedAdler = 1;
    for (std::int32_t k = 0; k < count; ++k) {
        if ((k > 0 && !ReadChunk(file, chunk, mostOf(k))) || !chunk.Is("IDAT")) {
            return false;
        }
        PngBand& band = bands[static_cast<std::size_t>(k)];
        std::vector<std::uint8_t>& bytes = band.deflated;
        bytes = std::move(chunk.data);
        const std::size_t front = k == 0 ? kZlibHeader.size() : 0;
        const std::size_t back = k + 1 == count ? kTrailerBytes : 0;
        if (bytes.size() < front + back || (front != 0 && !BandZlibHeader(bytes.data())) ||
            (back != 0 && !std::equal(kFinalBlock.begin(), kFinalBlock.end(),
                                      bytes.end() - static_cast<std::ptrdiff_t>(back)))) {
            return false;
        }
        if (back != 0) {
            expectedAdler = GetBigEndian(&*(bytes.end() - 4));
        }
        bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(back), bytes.end());
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(front));
        band.crc = front + back == 0 ? chunk.dataCrc : Crc(0, bytes.data(), bytes.size());
        deflatedTotal += static_cast<std::int64_t>(bytes.size());
        band.rawBytes = PngBandRawBytes(w, RowsOfBand(k, h));
        band.decoded = false;
        if (vouched) {
            band.adler = recorded[static_cast<std::size_t>(k)][0];
            vouched = recorded[static_cast<std::size_t>(k)][1] == chunk.crc;
        }
    }
    if (!ReadChunk(file, chunk, 0) || !chunk.Is("IEND") ||
        PngBandRawBytes(w, h) > deflatedTotal * kMaxInflateRatio + kInflateSlack) {
        return false;
    }
    read.proven = vouched && CombinedAdler(bands) == expectedAdler;
    read.cache.width = w;
    read.cache.height = h;
    read.cache.bands = std::move(bands);
    read.cache.streamAdler = expectedAdler;
    return true;
}

// Decodes every band of the cache into the picture, which has the cache's size; false when a
// band's data or the stream's checksum is wrong. Decoded one by one, each without the bytes
// before it, the bands are proven to be what a reader of the whole stream reads: a band that
// refers back into another, or starts anywhere but at a block boundary, fails.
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

}  // namespace

std::int32_t FirstRowOfBand(std::int32_t band)
{
    return band * PngBandCache::kBandRows;
}

std::int32_t RowsOfBand(std::int32_t band, std::int32_t height)
{
    return std::min(PngBandCache::kBandRows, height - FirstRowOfBand(band));
}

bool KeptBandMeetsEncodedOne(const PngBandCache& cache, const ChangedRows& changed, std::int32_t k)
{
    // A deflate back-reference reaches at most this many bytes of rows back.
    constexpr std::int64_t kDeflateWindow = 32768;
    const auto count = static_cast<std::int32_t>(cache.bands.size());
    auto encoded = [&](std::int32_t j) {
        return changed.AnyIn(FirstRowOfBand(j), FirstRowOfBand(j) + RowsOfBand(j, cache.height));
    };
    if (k + 1 < count && encoded(k + 1)) {
        return true;
    }
    // The rows between the end of band j and the start of band k.
    std::int64_t between = 0;
    for (std::int32_t j = k - 1; j >= 0 && between < kDeflateWindow; --j) {
        if (encoded(j)) {
            return true;
        }
        between += PngBandRawBytes(cache.width, RowsOfBand(j, cache.height));
    }
    return false;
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
    bool unprovenBand = false;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t first = FirstRowOfBand(k);
        PngBand* kept = reuse ? &cache->bands[static_cast<std::size_t>(k)] : nullptr;
        if (kept != nullptr && !changed->AnyIn(first, first + RowsOfBand(k, h))) {
            // A band never decoded is copied only where it cannot depend on its neighbours.
            unprovenBand =
                unprovenBand || (!kept->decoded && KeptBandMeetsEncodedOne(*cache, *changed, k));
            bands[static_cast<std::size_t>(k)] = std::move(*kept);
        } else {
            pending.push_back(k);
            // A band never decoded has no rows in the picture to encode.
            unprovenBand = unprovenBand || (kept != nullptr && !kept->decoded);
        }
    }
    if (cache != nullptr) {
        cache->Clear();
    }
    if (unprovenBand) {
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
    // Every band's checksum is known: encoded now, decoded, or vouched for by the band record.
    const std::uint32_t adler = CombinedAdler(bands);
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
    BandChunks read;
    const long start = std::ftell(file);
    if (start >= 0 && ReadBandChunks(file, read)) {
        PngBandCache& bands = read.cache;
        image.SetSize(bands.width, bands.height);
        image.FillBmpHeaders();
        mask.Allocate(bands.width * bands.height);  // within the limits: no overflow
        // Only the band record can vouch for bands never decoded; any other stream in this
        // layout is proven band by band by decoding it whole.
        if (cache != nullptr && rows == BandRows::Keep && read.proven) {
            *cache = std::move(bands);
            return kPngOk;
        }
        if (DecodeBands(bands, image, mask)) {
            if (cache != nullptr) {
                *cache = std::move(bands);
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
