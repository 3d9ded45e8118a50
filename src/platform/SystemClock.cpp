/*
 * Reads the wall clock as whole seconds and as a local calendar time with milliseconds, and turns
 * any second count into a UTC calendar time; both calendar paths share one tm conversion.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>

std::int64_t SystemClock::NowSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

namespace {

LocalTime FromTm(const std::tm& calendar)
{
    LocalTime t;
    // tm counts years from 1900, months from 0 and weekdays from 0 for Sunday, hence the offsets
    // here and none on the weekday.
    t.year = static_cast<std::uint16_t>(calendar.tm_year + 1900);
    t.month = static_cast<std::uint16_t>(calendar.tm_mon + 1);
    t.dayOfWeek = static_cast<std::uint16_t>(calendar.tm_wday);
    t.day = static_cast<std::uint16_t>(calendar.tm_mday);
    t.hour = static_cast<std::uint16_t>(calendar.tm_hour);
    t.minute = static_cast<std::uint16_t>(calendar.tm_min);
    t.second = static_cast<std::uint16_t>(calendar.tm_sec);
    return t;
}

}  // namespace

LocalTime SystemClock::LocalNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    // localtime_r fills a caller-owned tm, so concurrent calls share no static buffer.
    localtime_r(&seconds, &local);
    LocalTime t = FromTm(local);
    t.milliseconds = static_cast<std::uint16_t>(millis);
    return t;
}

LocalTime UtcCalendar(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // Example: second 0 gives year 1970, month 1, day 1, dayOfWeek 4 (a Thursday), time 00:00:00.
    gmtime_r(&time, &utc);
    return FromTm(utc);
}
