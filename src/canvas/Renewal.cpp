#include "canvas/Renewal.h"

#include <algorithm>

#include "canvas/MCanvas.h"
#include "imaging/ChangedRows.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"

namespace {

constexpr std::int64_t kVividRange = 256 - kVividPaint;

// Clearing paint keeps 3/8 of itself less 8 levels: 223 -> 75 -> 20 -> 0.
int Cleared(int paint)
{
    return std::max(0, paint * 3 / 8 - 8);
}

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The levels vivid paint loses on day n: the whole range spread evenly over `days` days.
int VividStep(std::int32_t days, std::int64_t n)
{
    return static_cast<int>(FloorDivide((n + 1) * kVividRange, days) -
                            FloorDivide(n * kVividRange, days));
}

bool SameDate(const LocalTime& a, const LocalTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::int64_t DayNumber(const LocalTime& date)
{
    // Days from civil: the year counted from March, so that the leap day ends it.
    const std::int64_t month = date.month;
    const std::int64_t year = static_cast<std::int64_t>(date.year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear =
        (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::array<std::uint8_t, 256> PaintAfterDay(std::int32_t days, std::int64_t dayNumber)
{
    const int step = VividStep(std::max(days, 1), dayNumber);
    std::array<std::uint8_t, 256> left{};
    for (int paint = 1; paint < 256; ++paint) {
        // Vivid paint that falls out of the vivid range clears from its top, so that more paint
        // never leaves less.
        const int vivid = paint - step;
        const int kept = paint < kVividPaint    ? Cleared(paint)
                         : vivid >= kVividPaint ? vivid
                                                : Cleared(kVividPaint - 1);
        left[static_cast<std::size_t>(paint)] = static_cast<std::uint8_t>(kept);
    }
    return left;
}

void FadeOneDay(MImage& treeLayer, MBytes& coverMask, std::int32_t days, std::int64_t dayNumber,
                ChangedRows* changed)
{
    if (days < 1) {
        return;
    }
    if (changed != nullptr) {
        changed->MarkWrapped(0, treeLayer.height);
    }
    const std::array<std::uint8_t, 256> left = PaintAfterDay(days, dayNumber);
    // The share of colour each amount of paint keeps, as a 16-bit fraction rounded up: for every
    // byte v, (v * kept) >> 16 is then exactly v * left / paint rounded down (the error of the
    // fraction, below 256 / 65536, is less than the 1 / paint that separates the quotient from
    // the next whole number), so the colour never outgrows the paint.
    std::array<std::uint32_t, 256> kept{};
    for (std::uint32_t paint = 1; paint < kept.size(); ++paint) {
        kept[paint] = ((static_cast<std::uint32_t>(left[paint]) << 16) + paint - 1) / paint;
    }
    const std::int64_t w = treeLayer.width;
    // Both planes are stored bottom row first; the tree layer's row padding stays zero.
    for (std::int64_t row = 0; row < treeLayer.height; ++row) {
        std::uint8_t* mask = coverMask.begin() + row * w;
        std::uint8_t* tree = treeLayer.pixels.begin() + row * treeLayer.stride;
        for (std::int32_t x = 0; x < w; ++x, tree += 3) {
            const std::uint8_t paint = static_cast<std::uint8_t>(255 - mask[x]);
            mask[x] = static_cast<std::uint8_t>(255 - left[paint]);
            for (int channel = 0; channel < 3; ++channel) {
                tree[channel] = static_cast<std::uint8_t>((tree[channel] * kept[paint]) >> 16);
            }
        }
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
    FadeOneDay(canvas.treeLayer, canvas.coverMask, canvas.renewal.HalfLife(), DayNumber(now),
               changed);
    if (canvas.updateInterval > 0) {
        canvas.lastDailyUpdate = now;
    }
    return true;
}
