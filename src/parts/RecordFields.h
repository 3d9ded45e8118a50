#pragma once
// Little-endian 32-bit fields of the tree-file records, written and read at the stream's position.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

// Writes `count` zero bytes; false when the stream refuses them.
bool WriteZeros(std::FILE* file, std::size_t count);
// Writes each value as four little-endian bytes; false when the stream refuses them.
bool WriteInt32s(std::FILE* file, std::span<const std::int32_t> values);
// Reads one little-endian value per element; false (values unspecified) when the stream ends.
bool ReadInt32s(std::FILE* file, std::span<std::int32_t> values);
// Reads and drops `count` bytes; false when the stream ends first.
bool SkipBytes(std::FILE* file, std::size_t count);
