#include "canvas/Renewal.h"

#include <array>
#include <cmath>

#include "canvas/MCanvas.h"
#include "imaging/ChangedRows.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"

namespace {

// The amount of paint left after a day, for every amount 0..255: truncated, with the share kept
// as a 16-bit fraction so that every machine computes the same table.
std::array<std::uint8_t, 256> FadeTable(std::int32_t days)
{
    const auto kept = static_cast<std::uint32_t>(std::lround(std::exp2(-1.0 / days) * 65536.0));
    std::array<std::uint8_t, 256> table{};
    for (std::uint32_t v = 0; v < table.size(); ++v) {
        table[v] = static_cast<std::uint8_t>((v * kept) >> 16);
    }
    return table;
}

bool SameDate(const LocalTime& a, const LocalTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

void FadeOneDay(MImage& treeLayer, MBytes& coverMask, std::int32_t days, ChangedRows* changed)
{
    if (days < 1) {
        return;
    }
    if (changed != nullptr) {
        changed->MarkWrapped(0, treeLayer.height);
    }
    const std::array<std::uint8_t, 256> faded = FadeTable(days);
    // The tree layer's row padding is zero and stays zero.
    std::uint8_t* tree = treeLayer.pixels.begin();
    for (std::int64_t i = 0; i < treeLayer.pixels.length; ++i) {
        tree[i] = faded[tree[i]];
    }
    // The mask's paint is what it hides of the background: 255 - mask.
    std::uint8_t* mask = coverMask.begin();
    for (std::int64_t i = 0; i < coverMask.length; ++i) {
        mask[i] = static_cast<std::uint8_t>(255 - faded[255 - mask[i]]);
    }
}

bool RenewalDue(const MCanvas& canvas, const LocalTime& now)
{
    if (canvas.renewal.HalfLife() == 0) {
        return false;
    }
    return canvas.updateInterval <= 0 || !SameDate(now, canvas.lastDailyUpdate);
}

bool RenewForUpdate(MCanvas& canvas, const LocalTime& now, ChangedRows* changed)
{
    if (!RenewalDue(canvas, now)) {
        return false;
    }
    FadeOneDay(canvas.treeLayer, canvas.coverMask, canvas.renewal.HalfLife(), changed);
    if (canvas.updateInterval > 0) {
        canvas.lastDailyUpdate = now;
    }
    return true;
}
