#pragma once
// The integer rules tree growth keeps: fields behave as 32-bit two's complement values (sums are
// made in 64 bits and wrapped back), and positions wrap around the canvas by mathematical modulo.
#include <cstdint>

inline std::int32_t Wrap32(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The result always lies in 0..n-1 (n > 0).
inline std::int64_t Mod(std::int64_t v, std::int64_t n)
{
    const std::int64_t r = v % n;
    return r < 0 ? r + n : r;
}
