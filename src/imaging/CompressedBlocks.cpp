#include "imaging/CompressedBlocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "imaging/ByteMemo.h"
#include "imaging/HuffmanCodec.h"

namespace {

// The blocks coded and decoded lately, per thread: the trees of a canvas mostly share their part
// pictures, so a canvas file holds the same blocks many times over. Two megabytes each hold the
// parts of many kinds of tree.
constexpr std::size_t kMemoBytes = std::size_t{2} << 20;

ByteMemo& CodedBlocks()
{
    thread_local ByteMemo memo(kMemoBytes);
    return memo;
}

ByteMemo& DecodedBlocks()
{
    thread_local ByteMemo memo(kMemoBytes);
    return memo;
}

// Bytes after the header of a block of `bits` code bits: the count table, the whole bytes of
// code, then three more (the byte with the last code bits and zeros), so that a reader may run
// a last code a little past the bit count.
std::int64_t CodedBytes(std::int64_t bits)
{
    return kHuffTableBytes + bits / 8 + 3;
}

bool WriteInt32(std::FILE* file, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
        static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool ReadInt32(std::FILE* file, std::int32_t& value)
{
    std::array<std::uint8_t, 4> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return false;
    }
    value = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                      static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

// The header fields of a block (sizes, then the bit count), all little-endian 32-bit.
bool WriteHeader(std::FILE* file, std::span<const std::int32_t> fields)
{
    for (const std::int32_t field : fields) {
        if (!WriteInt32(file, field)) {
            return false;
        }
    }
    return true;
}

// The bit count and the bytes after it (count table and payload) of `data` coded, or a negative
// bit count when the data cannot be coded.
ByteMemo::Result Code(std::span<const std::uint8_t> data)
{
    const auto n = static_cast<std::int64_t>(data.size());
    // Room for what is written: the table, at most n + 2 whole bytes of code (the limit the
    // format's writers keep; true counts never need more than n) and the three closing bytes.
    // All of it starts zero, so the bytes after the last code bit are zero.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(n + kHuffTableBytes + 5), 0);
    const std::int64_t bits = HuffEncode(work, data);
    if (bits < 0 || bits / 8 > n + 2 || bits > std::numeric_limits<std::int32_t>::max()) {
        return {-1, {}};
    }
    work.resize(static_cast<std::size_t>(CodedBytes(bits)));
    return {bits, std::move(work)};
}

// Codes `data` and writes the leading size fields, the bit count, the count table and the
// payload; nothing at all when the data cannot be coded.
int WriteCodedBlock(std::FILE* file, std::span<const std::int32_t> sizes,
                    std::span<const std::uint8_t> data)
{
    ByteMemo& memo = CodedBlocks();
    ByteMemo::Result fresh;
    const ByteMemo::Result* coded = memo.Find(data, 0);
    if (coded == nullptr) {
        fresh = Code(data);
        if (fresh.number < 0) {
            return -2;
        }
        coded = &fresh;
    }
    const auto bits = static_cast<std::int32_t>(coded->number);
    std::vector<std::int32_t> header(sizes.begin(), sizes.end());
    header.push_back(bits);
    const std::vector<std::uint8_t>& payload = coded->bytes;
    const bool written = WriteHeader(file, header) &&
                         std::fwrite(payload.data(), 1, payload.size(), file) == payload.size();
    if (coded == &fresh) {
        memo.Keep(data, 0, std::move(fresh));
    }
    return written ? bits : -3;
}

// Reads `count` bytes, growing the buffer only as the bytes arrive, so that a header claiming a
// huge block in a short file costs no more memory than the file holds.
bool ReadExactly(std::FILE* file, std::size_t count, std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    bytes.clear();
    while (bytes.size() < count) {
        const std::size_t start = bytes.size();
        const std::size_t want = std::min(kChunk, count - start);
        bytes.resize(start + want);
        const std::size_t got = std::fread(bytes.data() + start, 1, want, file);
        if (got != want) {
            return false;
        }
    }
    return true;
}

// Reads the table and payload of a block of `bits` code bits and decodes `n` bytes into
// `decoded`, which is replaced only on success. Result: the decoded count or -2.
int ReadCodedBlock(std::FILE* file, std::int32_t bits, std::int64_t n, MBytes& decoded)
{
    std::vector<std::uint8_t> coded;
    if (!ReadExactly(file, static_cast<std::size_t>(CodedBytes(bits)), coded)) {
        return -2;
    }
    // Every decoded byte takes at least one bit, so a block of more bytes than bits cannot be
    // filled; refusing it also keeps the allocation within eight times the stored payload.
    if (n > bits) {
        return -2;
    }
    MBytes result;
    ByteMemo& memo = DecodedBlocks();
    const std::int64_t tag = static_cast<std::int64_t>(bits) << 32 | n;
    if (const ByteMemo::Result* known = memo.Find(coded, tag)) {
        result.Allocate(static_cast<std::int32_t>(n));
        std::copy(known->bytes.begin(), known->bytes.end(), result.begin());
        decoded = std::move(result);
        return static_cast<int>(known->number);
    }
    result.AllocateFilled(static_cast<std::int32_t>(n), 0);
    const std::int64_t count =
        HuffDecode({result.begin(), static_cast<std::size_t>(n)}, coded, bits);
    if (count < 0) {
        return -2;
    }
    memo.Keep(coded, tag, {count, std::vector<std::uint8_t>(result.begin(), result.end())});
    decoded = std::move(result);
    return static_cast<int>(count);
}

}  // namespace

int WritePlaneBlock(const MBytes& bytes, std::FILE* file)
{
    if (bytes.length <= 0) {
        constexpr std::array<std::int32_t, 2> kEmpty{0, 0};
        return WriteHeader(file, kEmpty) ? -1 : -3;
    }
    const std::array<std::int32_t, 1> sizes{bytes.length};
    return WriteCodedBlock(file, sizes, {bytes.begin(), bytes.end()});
}

int ReadPlaneBlock(MBytes& bytes, std::FILE* file)
{
    std::int32_t n = 0;
    std::int32_t bits = 0;
    if (!ReadInt32(file, n) || !ReadInt32(file, bits) || n <= 0 || bits <= 0) {
        return -1;
    }
    return ReadCodedBlock(file, bits, n, bytes);
}

int WriteImageBlock(const MImage& image, std::FILE* file)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.length <= 0) {
        constexpr std::array<std::int32_t, 3> kEmpty{0, 0, 0};
        return WriteHeader(file, kEmpty) ? -1 : -3;
    }
    const std::array<std::int32_t, 2> sizes{image.width, image.height};
    return WriteCodedBlock(file, sizes, {image.pixels.begin(), image.pixels.end()});
}

int ReadImageBlock(MImage& image, std::FILE* file)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bits = 0;
    if (!ReadInt32(file, width) || !ReadInt32(file, height) || !ReadInt32(file, bits) ||
        width <= 0 || height <= 0 || bits <= 0) {
        return -1;
    }
    // The whole pixel buffer is coded: rows bottom-up, each with its fill to a multiple of 4.
    const std::int32_t stride = MImage::StrideFor(width);
    const std::int64_t length = static_cast<std::int64_t>(stride) * height;
    MBytes pixels;
    const int count = ReadCodedBlock(file, bits, length, pixels);
    if (count < 0) {
        return count;
    }
    image.width = width;
    image.height = height;
    image.stride = stride;
    image.pixels = std::move(pixels);
    return count;
}
