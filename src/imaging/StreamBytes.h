#pragma once
// How many bytes a binary stream still holds after its current position, so that readers can
// check a size or count taken from a file before they allocate or read.
#include <cstdint>
#include <cstdio>
#include <optional>

// The bytes between the current position and the end of the file; nothing when the stream is
// not a regular file (a pipe) and its length cannot be known.
std::optional<std::int64_t> BytesLeft(std::FILE* file);
