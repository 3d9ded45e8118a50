#pragma once
// Renewal: once per day of growth old paint on a canvas moves on, so that a garden left alone for
// months shows distinct plants and never fills up. Paint stays vivid for most of its life (a few
// levels a month) and then clears within days; the half-life is the day on which half of a full
// stroke is gone. The window, the headless tick and the timelapse all renew through
// RenewForUpdate, from the growth tick, so the same updates give the same bytes everywhere. The
// canvas belongs to the caller.
#include <array>
#include <cstdint>

#include "platform/Clock.h"

class ChangedRows;
class MBytes;
class MCanvas;
class MImage;

// Paint (255 - mask) of at least this much is in its vivid life; below it, it is clearing.
inline constexpr int kVividPaint = 224;

// The day number of a date: days since 1 January 1970 in the proleptic Gregorian calendar.
std::int64_t DayNumber(const LocalTime& date);

// The paint left after day `dayNumber` of a canvas renewing with a half-life of `days` (1 or
// more), for every amount 0..255. Vivid paint loses the day's share of the vivid range (the
// shares add up to 256 - kVividPaint over `days` days); paint that falls below kVividPaint keeps
// what the strongest clearing paint keeps, and paint below it keeps less than a third of itself:
// it is gone within three days. More paint never leaves less. Any paint
// loses at least one level on the days its vivid step is not 0, clearing paint every day.
std::array<std::uint8_t, 256> PaintAfterDay(std::int32_t days, std::int64_t dayNumber);

// One day's renewal: every cover-mask byte takes the paint PaintAfterDay leaves and the tree
// layer's colour bytes shrink in the same proportion, so every stroke keeps its colour while it
// lasts and tree layer + mask stays within 255. Every row is marked in `changed` (when given)
// before it is touched.
void FadeOneDay(MImage& treeLayer, MBytes& coverMask, std::int32_t days, std::int64_t dayNumber,
                ChangedRows* changed);

// Whether the growth update made at local time `now` begins a new day of growth on a renewing
// canvas: every update of a daily canvas does; on an interval canvas, the first update on a date
// other than the last renewal's (kept in lastDailyUpdate, which the schedule of such a canvas
// does not use). False when renewal is off.
bool RenewalDue(const MCanvas& canvas, const LocalTime& now);

// Before the trees of an update grow: when a new day of growth begins, renews the canvas once
// for the date of `now` and (on an interval canvas) records `now` as the last renewal. Whether
// it renewed.
bool RenewForUpdate(MCanvas& canvas, const LocalTime& now, ChangedRows* changed);
