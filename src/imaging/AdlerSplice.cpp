#include "imaging/AdlerSplice.h"

namespace {

constexpr std::int64_t kBase = 65521;

std::int64_t Reduce(std::int64_t value)
{
    const std::int64_t r = value % kBase;
    return r < 0 ? r + kBase : r;
}

}  // namespace

// With the bytes d[0..n), Adler-32 keeps A = 1 + sum d[i] and B = n + sum (n - i) d[i], both
// modulo 65521. A piece of length L at offset o adds its own (a - 1) to A and its own (b - L)
// plus (n - o - L) times (a - 1) to B, so a replacement moves A by a' - a and B by b' - b plus
// (n - o - L) (a' - a).
std::uint32_t AdlerWithPieceReplaced(std::uint32_t stream, std::int64_t streamLength,
                                     std::int64_t offset, std::int64_t pieceLength,
                                     std::uint32_t oldPiece, std::uint32_t newPiece)
{
    const std::int64_t a = stream & 0xFFFF;
    const std::int64_t b = stream >> 16;
    const std::int64_t deltaA = static_cast<std::int64_t>(newPiece & 0xFFFF) - (oldPiece & 0xFFFF);
    const std::int64_t deltaB = static_cast<std::int64_t>(newPiece >> 16) - (oldPiece >> 16);
    const std::int64_t after = Reduce(streamLength - offset - pieceLength);
    const std::int64_t newA = Reduce(a + deltaA);
    const std::int64_t newB = Reduce(b + deltaB + after * Reduce(deltaA));
    return static_cast<std::uint32_t>(newB << 16 | newA);
}
