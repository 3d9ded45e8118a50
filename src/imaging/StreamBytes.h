#pragma once
// How many bytes a binary stream still holds after its current position, so that readers can
// check a size or count taken from a file before they allocate or read.
#include <cstdint>
#include <cstdio>
#include <optional>

// The bytes between the current position and the end of a regular file or of a memory stream
// (fmemopen); nothing when the length cannot be known (a pipe, a terminal, a device). A memory
// stream is left at the position it had.
std::optional<std::int64_t> BytesLeft(std::FILE* file);
