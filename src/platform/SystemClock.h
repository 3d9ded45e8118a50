#pragma once
// The real clock: time() and the local calendar time; and the calendar time of any second in UTC,
// the clock of seeded (simulated) runs.
#include "platform/Clock.h"

class SystemClock : public Clock {
public:
    std::int64_t NowSeconds() override;
    LocalTime LocalNow() override;
};

// The calendar time of second `seconds` since 1970, in UTC.
LocalTime UtcCalendar(std::int64_t seconds);
