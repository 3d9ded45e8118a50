#pragma once
// Renewal: once per day of growth the paint on a canvas fades a little toward the background, so
// that new growth stays vivid and a garden left alone for months never fills up. The window, the
// headless tick and the timelapse all renew through RenewForUpdate, from the growth tick, so the
// same updates give the same bytes everywhere. The canvas belongs to the caller.
#include <cstdint>

#include "platform/Clock.h"

class ChangedRows;
class MBytes;
class MCanvas;
class MImage;

// One day's fade with a half-life of `days` (1 or more): every cover-mask byte moves toward 255
// and every tree-layer byte toward 0 by the same share, 1 - 2^(-1/days), so the composed picture
// moves toward the background by that share and tree layer + mask stays within 255. Each
// remaining amount of paint is truncated, so faint paint always loses at least one step a day and
// is gone in the end. Every row is marked in `changed` (when given) before it is touched.
void FadeOneDay(MImage& treeLayer, MBytes& coverMask, std::int32_t days, ChangedRows* changed);

// Whether the growth update made at local time `now` begins a new day of growth on a renewing
// canvas: every update of a daily canvas does; on an interval canvas, the first update on a date
// other than the last renewal's (kept in lastDailyUpdate, which the schedule of such a canvas
// does not use). False when renewal is off.
bool RenewalDue(const MCanvas& canvas, const LocalTime& now);

// Before the trees of an update grow: when a new day of growth begins, fades the canvas once and
// (on an interval canvas) records `now` as the last renewal. Whether it faded.
bool RenewForUpdate(MCanvas& canvas, const LocalTime& now, ChangedRows* changed);
