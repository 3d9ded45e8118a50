#pragma once
// Adler-32 arithmetic for a stream whose pieces are replaced one by one: the checksum of the
// whole stream after one piece of it changed, from the stream's checksum and the piece's old and
// new ones, without reading the rest of the stream.
#include <cstdint>

// The Adler-32 of a stream of `streamLength` bytes whose checksum was `stream`, after its
// `pieceLength` bytes at `offset` (checksum `oldPiece`) are replaced by as many bytes whose
// checksum is `newPiece`.
std::uint32_t AdlerWithPieceReplaced(std::uint32_t stream, std::int64_t streamLength,
                                     std::int64_t offset, std::int64_t pieceLength,
                                     std::uint32_t oldPiece, std::uint32_t newPiece);
