#pragma once
// The real clock: time() and the local calendar time.
#include "platform/Clock.h"

class SystemClock : public Clock {
public:
    std::int64_t NowSeconds() override;
    LocalTime LocalNow() override;
};
