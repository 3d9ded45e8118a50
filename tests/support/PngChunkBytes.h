#pragma once
// Editing the chunks of PNG bytes in tests that damage a stream on purpose: the data length of a
// chunk and a CRC made to match changed data, so that only the data itself can tell.
#include <cstddef>
#include <string>

// The data length of the chunk whose type begins at `typeAt`.
std::size_t ChunkDataLength(const std::string& bytes, std::size_t typeAt);
// Writes the CRC of the chunk whose type begins at `typeAt` for its present type and data.
void MatchChunkCrc(std::string& bytes, std::size_t typeAt);
