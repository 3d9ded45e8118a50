#pragma once
// Wall-clock time: seconds since the epoch (the generator's seed) and the local calendar time as
// the eight 16-bit fields the program stores.
#include <cstdint>

struct LocalTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;      // 1..12
    std::uint16_t dayOfWeek = 0;  // 0 = Sunday
    std::uint16_t day = 0;        // 1..31
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};
static_assert(sizeof(LocalTime) == 16);

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowSeconds() = 0;
    virtual LocalTime LocalNow() = 0;
};
