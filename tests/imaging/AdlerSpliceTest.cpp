#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "imaging/AdlerSplice.h"

namespace {

std::uint32_t Adler(const std::vector<std::uint8_t>& bytes)
{
    return static_cast<std::uint32_t>(adler32_z(1, bytes.data(), bytes.size()));
}

std::vector<std::uint8_t> Bytes(std::size_t length, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::uint8_t& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

}  // namespace

// Pieces at the start, in the middle, at the end and the whole stream, in streams shorter and
// longer than the checksum's modulus (65521), against zlib's checksum of the changed stream.
TEST(AdlerSpliceTest, ReplacedPieceGivesTheChecksumOfTheChangedStream)
{
    struct Case {
        std::size_t length;
        std::size_t offset;
        std::size_t piece;
    };
    const Case cases[] = {
        {1, 0, 1},          {100, 0, 10},          {100, 40, 17},          {100, 90, 10},
        {300000, 0, 70000}, {300000, 65521, 5000}, {300000, 299000, 1000}, {300000, 0, 300000},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> stream = Bytes(c.length, 7);
        // All 0xFF first: the largest sums the arithmetic must carry.
        std::fill(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(c.length / 2),
                  std::uint8_t{0xFF});
        const auto from = stream.begin() + static_cast<std::ptrdiff_t>(c.offset);
        const auto to = from + static_cast<std::ptrdiff_t>(c.piece);
        const std::uint32_t before = Adler(stream);
        const std::uint32_t oldPiece = Adler({from, to});
        const std::vector<std::uint8_t> replacement = Bytes(c.piece, 99);
        std::copy(replacement.begin(), replacement.end(), from);
        EXPECT_EQ(AdlerWithPieceReplaced(before, static_cast<std::int64_t>(c.length),
                                         static_cast<std::int64_t>(c.offset),
                                         static_cast<std::int64_t>(c.piece), oldPiece,
                                         Adler(replacement)),
                  Adler(stream))
            << "length " << c.length << " offset " << c.offset << " piece " << c.piece;
    }
}
