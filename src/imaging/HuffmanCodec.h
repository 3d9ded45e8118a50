#pragma once
// The static Huffman code over bytes used by the compressed blocks of tree files: a 512-byte
// table of 16-bit big-endian symbol counts followed by the code bits, most significant bit
// first. Both sides build the same code tree from the table. Layout:
// docs/formats/compressed-blocks.md. The caller owns every buffer; the codec never touches a byte
// outside the spans it is given.
#include <cstdint>
#include <span>

// Size of the count table that opens every coded buffer.
inline constexpr std::int64_t kHuffTableBytes = 512;

// Codes `in` into `out`: the count table, then the code bits with zero bits after the last one.
// Result: the number of code bits, or -1 when `in` is empty or table and bits do not fit in `out`
// (then the contents of `out` are unspecified).
std::int64_t HuffEncode(std::span<std::uint8_t> out, std::span<const std::uint8_t> in);

// Decodes `bits` code bits of `coded` (count table, then the bits) into `out`. The last code may
// run past `bits` into the following bits, as long as they lie inside `coded`. Result: the number
// of bytes decoded, or -1 when the table has no positive count, `bits` is not positive or lies
// beyond `coded`, a code runs past the end of `coded`, or the output would exceed `out`.
std::int64_t HuffDecode(std::span<std::uint8_t> out, std::span<const std::uint8_t> coded,
                        std::int64_t bits);
