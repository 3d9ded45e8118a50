/*
 * Reads a chunk's big-endian data length from the four bytes before its type. Rewrites the four
 * bytes after its data with the CRC of type plus data.
 */
#include "support/PngChunkBytes.h"

#include <zlib.h>

#include <cstdint>

std::size_t ChunkDataLength(const std::string& bytes, std::size_t typeAt)
{
    std::size_t length = 0;
    // typeAt must be at least 4, the position of the length's first byte.
    for (std::size_t k = typeAt - 4; k < typeAt; ++k) {
        length = length << 8 | static_cast<std::uint8_t>(bytes[k]);
    }
    return length;
}

void MatchChunkCrc(std::string& bytes, std::size_t typeAt)
{
    const std::size_t length = ChunkDataLength(bytes, typeAt);
    const uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data() + typeAt), 4 + length);
    for (std::size_t k = 0; k < 4; ++k) {
        bytes[typeAt + 4 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
    }
}
