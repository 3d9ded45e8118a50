#pragma once
// The renewal setting of a canvas: how many days old paint takes to fade halfway back to the
// background. It lives in the 100 bytes the canvas file reserves after the background colour: a
// 4-byte tag, the half-life as a little-endian 32-bit integer, then zeros. Any other content (all
// zeros in files from elsewhere) means no renewal and is kept exactly as read, so such a file
// is written back byte for byte. A plain value held by the canvas.
#include <array>
#include <cstdint>

class RenewalField {
public:
    static constexpr std::size_t kBytes = 100;
    static constexpr std::int32_t kLongestHalfLife = 365;  // days

    // The half-life in days (1..kLongestHalfLife), or 0 when the bytes hold no renewal setting.
    std::int32_t HalfLife() const;
    // 0 (or less) turns renewal off and the bytes become zeros; a half-life above the longest is
    // kept at the longest.
    void SetHalfLife(std::int32_t days);

    // The bytes as the canvas file holds them.
    std::array<std::uint8_t, kBytes> bytes{};
};
