/*
 * Encodes and decodes runs of 32-bit values as four little-endian bytes each, writes zero padding,
 * and skips bytes at the stream's current position. Every function reports a short write or read
 * as false.
 */
#include "parts/RecordFields.h"

#include <array>
#include <vector>

bool WriteZeros(std::FILE* file, std::size_t count)
{
    const std::vector<unsigned char> zeros(count, 0);
    return std::fwrite(zeros.data(), 1, count, file) == count;
}

bool WriteInt32s(std::FILE* file, std::span<const std::int32_t> values)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(values.size() * 4);
    for (const std::int32_t value : values) {
        // Converting to unsigned makes the shifts well defined for negatives; -2 is written FE FF
        // FF FF.
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<unsigned char>(u >> shift));
        }
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool ReadInt32s(std::FILE* file, std::span<std::int32_t> values)
{
    for (std::int32_t& value : values) {
        std::array<unsigned char, 4> b{};
        if (std::fread(b.data(), 1, b.size(), file) != b.size()) {
            return false;
        }
        // Widening the upper bytes before shifting keeps the 24-bit shift from overflowing a
        // signed int.
        value = static_cast<std::int32_t>(b[0] | (static_cast<std::uint32_t>(b[1]) << 8) |
                                          (static_cast<std::uint32_t>(b[2]) << 16) |
                                          (static_cast<std::uint32_t>(b[3]) << 24));
    }
    return true;
}

bool SkipBytes(std::FILE* file, std::size_t count)
{
    std::array<unsigned char, 64> sink{};
    while (count > 0) {
        // Skipping goes through a fixed 64-byte buffer, so a count of 20 is a single read of 20
        // bytes.
        const std::size_t n = count < sink.size() ? count : sink.size();
        if (std::fread(sink.data(), 1, n, file) != n) {
            return false;
        }
        count -= n;
    }
    return true;
}
