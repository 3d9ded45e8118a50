#include "engine/StampPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Arithmetic32.h"
#include "engine/SampledFrameCache.h"
#include "engine/StampGeometry.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "imaging/Random.h"
#include "parts/MPartImage.h"

namespace {

// The colour space works with the program's own approximations of pi (3.14159 in the hue scale)
// and writes 1/6 as 0.16666666666666669; the exact values would shift colours by a unit here and
// there against pictures made before.
constexpr double kHueScale = 40.58454476873176;    // 127.5 / 3.14159
constexpr double kHueToRad = 0.02463992156862745;  // 3.14159 / 127.5
constexpr double kOneSixth = 0.16666666666666669;

// Truncates toward zero, then clamps to a byte; NaN becomes 0. Clamping first gives the same byte
// (everything in (-1, 0] truncates to 0 and everything in [255, 256) to 255) with one comparison
// per side.
int TruncToByte(double v)
{
    return static_cast<int>(v > 0.0 ? (v < 255.0 ? v : 255.0) : 0.0);
}

double ClampUnit255(double v)
{
    return v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
}

// One jitter: a magnitude draw, then a sign draw (odd = negative); no draw for a range <= 0.
std::int64_t DrawJitter(std::int32_t range)
{
    if (range <= 0) {
        return 0;
    }
    const int magnitude = NextRandom() % range;
    return NextRandom() % 2 == 1 ? -magnitude : magnitude;
}

struct ColourShift {
    std::int64_t bright;
    std::int64_t hue;
    std::int64_t sat;
};

// The shifts of one stamp; the draws go brightness, hue, saturation.
ColourShift DrawColourShift(const MPartImage& part)
{
    ColourShift shift{};
    shift.bright = part.brightShift + DrawJitter(part.brightJitter);
    shift.hue = part.hueShift + DrawJitter(part.hueJitter);
    shift.sat = part.satShift + DrawJitter(part.satJitter);
    return shift;
}

// The colour space splits a colour into its luminance Y and the offsets of red and blue from it
// (dr = R - Y, db = B - Y). Hue and chroma, and the offsets a shifted hue and chroma give back,
// depend on (dr, db) alone; the luminance only adds on at the end.
struct ChromaOffsets {
    double dr;
    double db;  // held at 32-bit float precision
};

// weight * v for every byte v, rounded as the multiplication at run time rounds it.
constexpr std::array<double, 256> ByteProducts(double weight)
{
    std::array<double, 256> products{};
    for (int v = 0; v < 256; ++v) {
        products[static_cast<std::size_t>(v)] = weight * v;
    }
    return products;
}

constexpr std::array<double, 256> kTenths = ByteProducts(0.1);
constexpr std::array<double, 256> kThreeTenths = ByteProducts(0.3);
constexpr std::array<double, 256> kSixTenths = ByteProducts(0.6);

// 0.1 B + 0.3 R + 0.6 G, truncated; r, g and b are bytes.
int Luminance(int r, int g, int b)
{
    return static_cast<int>(kTenths[static_cast<std::size_t>(b)] +
                            kThreeTenths[static_cast<std::size_t>(r)] +
                            kSixTenths[static_cast<std::size_t>(g)]);
}

double ChromaOf(int dr, int db)
{
    return std::sqrt(static_cast<double>(dr) * dr + static_cast<double>(db) * db);
}

double HueOf(int dr, int db)
{
    return WrapHue(std::atan2(static_cast<double>(dr), static_cast<double>(db)) * kHueScale +
                   127.5);
}

// Where a hue points on the colour circle: the sine and cosine of its angle.
struct HueTurn {
    double sine;
    double cosine;
};

HueTurn TurnOf(double hue)
{
    const double a = (hue - 127.5) * kHueToRad;
    return HueTurn{std::sin(a), std::cos(a)};
}

[[gnu::always_inline]] inline ChromaOffsets OffsetsOf(double chroma, const HueTurn& turn)
{
    return ChromaOffsets{chroma * turn.sine, static_cast<float>(chroma * turn.cosine)};
}

// The per-pixel helpers below are forced inline: left as calls, their arguments and the loop's
// state go through memory for every drawn pixel.
[[gnu::always_inline]] inline Rgb AddLuminance(int Y, const ChromaOffsets& o)
{
    return Rgb{TruncToByte(Y + o.dr), TruncToByte(Y - 0.5 * o.dr - kOneSixth * o.db),
               TruncToByte(Y + o.db)};
}

// The hue of every offset pair (dr, db), kept for the life of the thread: it does not depend on any
// stamp's shift, and an arctangent costs more than the rest of a pixel. Each pair is worked out
// when it is first met (a short-lived process meets few of them), in rows of one dr made on first
// use; each thread has its own table, so no stamp waits on another.
class HueTable {
public:
    // dr and db lie in -255..255.
    double At(int dr, int db)
    {
        std::unique_ptr<Row>& row = rows_[static_cast<std::size_t>(dr + kOffset)];
        if (!row) {
            row = std::make_unique<Row>();
            row->fill(kNotYet);
        }
        double& hue = (*row)[static_cast<std::size_t>(db + kOffset)];
        if (hue == kNotYet) {
            hue = HueOf(dr, db);
        }
        return hue;
    }

private:
    static constexpr int kOffset = 255;
    static constexpr std::size_t kSpan = 2 * kOffset + 1;
    // No hue is negative.
    static constexpr double kNotYet = -1.0;
    using Row = std::array<double, kSpan>;

    std::array<std::unique_ptr<Row>, kSpan> rows_;
};

// The turn of an offset pair's shifted hue, per thread and across stamps: a part is stamped again
// and again with the few hue shifts its jitter allows, so most of its colours were met with the
// same hue shift before (the sine and cosine are the other costly half of a pixel). The saturation
// shift only moves the chroma that multiplies the turn, so it is left out of the key.
// Direct-mapped, keyed by the offsets and the hue shift.
class ShiftedHueCache {
public:
    struct Slot {
        HueTurn turn{0.0, 0.0};
        std::uint64_t key = kEmpty;
    };

    ShiftedHueCache() : slots_(kSlots) {}

    // What a hue shift adds to every key, worked out once per stamp. A shift is a 32-bit shift plus
    // a jitter of less than 2^31 either way, so it lies within 2^32 either way and two shifts never
    // share their key part.
    static std::uint64_t KeyOf(std::int64_t hueShift)
    {
        return static_cast<std::uint64_t>(hueShift) << kPairBits;
    }

    // dr and db lie in -255..255; hueKey is KeyOf(hueShift).
    [[gnu::always_inline]] const Slot& Get(int dr, int db, std::int64_t hueShift,
                                           std::uint64_t hueKey, HueTable& table)
    {
        const std::uint64_t key = KeyOf(dr, db, hueKey);
        Slot& slot = SlotOf(key);
        if (slot.key != key) {
            Fill(slot, key, dr, db, hueShift, table);
        }
        return slot;
    }

    // Starts reading the slot Get(dr, db, ...) will read, so that the wait for memory overlaps
    // the pixels before.
    [[gnu::always_inline]] void Prefetch(int dr, int db, std::uint64_t hueKey)
    {
        __builtin_prefetch(&SlotOf(KeyOf(dr, db, hueKey)));
    }

private:
    static constexpr int kPairBits = 20;

    static std::uint64_t KeyOf(int dr, int db, std::uint64_t hueKey)
    {
        return hueKey | static_cast<std::uint64_t>((dr + 256) << 10 | (db + 256));
    }

    Slot& SlotOf(std::uint64_t key)
    {
        return slots_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    }

    // No key has all bits set: that would take a pair of all ones.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static constexpr int kSlotBits = 15;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    [[gnu::noinline]] static void Fill(Slot& slot, std::uint64_t key, int dr, int db,
                                       std::int64_t hueShift, HueTable& table)
    {
        slot = Slot{TurnOf(WrapHue(table.At(dr, db) + static_cast<double>(hueShift))), key};
    }

    std::vector<Slot> slots_;
};

struct ColourCaches {
    HueTable hues;
    ShiftedHueCache hueTurns;
};

ColourCaches& ThreadColourCaches()
{
    thread_local ColourCaches caches;
    return caches;
}

// The shifted colour of (r, g, b) for one stamp, packed 0x00RRGGBB, through the thread's caches.
// Meant to live in a local of the stamp's loop, so that the target's byte stores do not make the
// compiler read its fields again for every pixel.
class ShiftedColours {
public:
    explicit ShiftedColours(const ColourShift& shift)
        : bright_(shift.bright),
          hue_(shift.hue),
          hueKey_(ShiftedHueCache::KeyOf(shift.hue)),
          sat_(static_cast<double>(shift.sat)),
          caches_(&ThreadColourCaches())
    {
    }

    // What Convert(r, g, b) will read is read ahead.
    [[gnu::always_inline]] void Prefetch(int r, int g, int b)
    {
        const int Y = Luminance(r, g, b);
        caches_->hueTurns.Prefetch(r - Y, b - Y, hueKey_);
    }

    [[gnu::always_inline]] std::uint32_t Convert(int r, int g, int b)
    {
        const int Y = Luminance(r, g, b);
        const ShiftedHueCache::Slot& slot =
            caches_->hueTurns.Get(r - Y, b - Y, hue_, hueKey_, caches_->hues);
        // A square root costs less than keeping the chroma beside each turn.
        const ChromaOffsets o = OffsetsOf(ClampUnit255(ChromaOf(r - Y, b - Y) + sat_), slot.turn);
        const auto shifted = static_cast<int>(std::clamp<std::int64_t>(Y + bright_, 0, 255));
        const Rgb out = AddLuminance(shifted, o);
        return static_cast<std::uint32_t>(out.r << 16 | out.g << 8 | out.b);
    }

private:
    std::int64_t bright_;
    std::int64_t hue_;
    std::uint64_t hueKey_;
    double sat_;
    ColourCaches* caches_;
};

bool HasPixels(const MImage& image)
{
    return image.width > 0 && image.height > 0 &&
           static_cast<std::int64_t>(image.stride) >= 3 * static_cast<std::int64_t>(image.width) &&
           image.pixels.length >= static_cast<std::int64_t>(image.stride) * image.height;
}

bool HasPlaneOfImageSize(const MImage& image, const MBytes& plane)
{
    return plane.length == static_cast<std::int64_t>(image.width) * image.height;
}

// (base + step) mod n for base in 0..n-1 and step >= 0, without a division when the step is
// smaller than n.
std::int64_t AddWrapped(std::int64_t base, std::int64_t step, std::int64_t n)
{
    if (step >= n) {
        return Mod(base + step, n);
    }
    const std::int64_t sum = base + step;
    return sum >= n ? sum - n : sum;
}

// The channels of a colour packed 0x..RRGGBB.
int Red(std::uint32_t colour)
{
    return static_cast<int>(colour >> 16 & 0xFF);
}

int Green(std::uint32_t colour)
{
    return static_cast<int>(colour >> 8 & 0xFF);
}

int Blue(std::uint32_t colour)
{
    return static_cast<int>(colour & 0xFF);
}

// Blends one colour (0x00RRGGBB) with alpha a into the target pixel and its mask byte.
[[gnu::always_inline]] inline void Blend(std::uint8_t* pixel, std::uint8_t& maskByte,
                                         std::uint32_t colour, int a)
{
    const int k = 255 - a;
    const int r = Red(colour);
    const int g = Green(colour);
    const int b = Blue(colour);
    pixel[0] = static_cast<std::uint8_t>((a * b + pixel[0] * k) / 255);
    pixel[1] = static_cast<std::uint8_t>((a * g + pixel[1] * k) / 255);
    pixel[2] = static_cast<std::uint8_t>((a * r + pixel[2] * k) / 255);
    maskByte = static_cast<std::uint8_t>(maskByte * k / 255);
}

// Converts and blends a sampled frame row by row, columns left to right.
void BlendFrame(MImage& target, MBytes& mask, const SampledFrame& frame,
                const StampGeometry& geometry, ShiftedColours colours, std::int64_t x,
                std::int64_t y)
{
    const std::int64_t W = target.width;
    const std::int64_t H = target.height;
    // Frame row rr lands on screen row y - (minV + rr - rv), one memory row further up for each
    // frame row; frame column u on screen column x + (u - ru).
    std::int64_t memoryRow = H - 1 - Mod(y - (geometry.minV - geometry.rv), H);
    const std::int64_t firstColumn = Mod(x + (geometry.minU - geometry.ru), W);
    const std::uint32_t* sample = frame.samples.data();
    const std::uint32_t* const samplesEnd = sample + frame.samples.size();
    // How many samples ahead the colour cache is read: enough to cover a wait for memory.
    constexpr std::ptrdiff_t kReadAhead = 6;
    for (const SampledFrame::Run& run : frame.rows) {
        std::uint8_t* rowPixels = target.pixels.begin() + memoryRow * target.stride;
        std::uint8_t* rowMask = mask.begin() + memoryRow * W;
        std::int64_t column = AddWrapped(firstColumn, run.first, W);
        for (std::int64_t k = 0; k < run.count; ++k, ++sample, column = AddWrapped(column, 1, W)) {
            if (samplesEnd - sample > kReadAhead) {
                const std::uint32_t ahead = sample[kReadAhead];
                colours.Prefetch(Red(ahead), Green(ahead), Blue(ahead));
            }
            const std::uint32_t packed = *sample;
            const int a = static_cast<int>(packed >> 24);
            if (a == 0) {
                continue;
            }
            Blend(rowPixels + 3 * column, rowMask[column],
                  colours.Convert(Red(packed), Green(packed), Blue(packed)), a);
        }
        memoryRow = AddWrapped(memoryRow, 1, H);
    }
}

}  // namespace

Yhs RgbToYhs(int r, int g, int b)
{
    Yhs out;
    out.Y = Luminance(r, g, b);
    out.hue = HueOf(r - out.Y, b - out.Y);
    out.chroma = ChromaOf(r - out.Y, b - out.Y);
    return out;
}

Rgb YhsToRgb(int Y, double hue, double chroma)
{
    return AddLuminance(Y, OffsetsOf(chroma, TurnOf(hue)));
}

double WrapHue(double hue)
{
    // Every step of adding or subtracting 255 is exact for the values a hue can take here, so
    // jumping most of the way at once gives the same result as stepping, without a long loop.
    if (hue < 0.0) {
        const double steps = std::floor(-hue / 255.0) - 1.0;
        if (steps > 0.0) {
            hue += 255.0 * steps;
        }
        while (hue < 0.0) {
            hue += 255.0;
        }
    } else if (hue > 255.0) {
        const double steps = std::floor((hue - 255.0) / 255.0) - 1.0;
        if (steps > 0.0) {
            hue -= 255.0 * steps;
        }
        while (hue > 255.0) {
            hue -= 255.0;
        }
    }
    return hue;
}

RowSpan StampedRows(const MPartImage& part, int y, int itemAngle, int heading)
{
    const StampGeometry g = MakeStampGeometry(part.image.width, part.image.height, part.rootX,
                                              part.rootY, itemAngle, heading);
    // Frame row rr lands on screen row y - (minV + rr - rv).
    return RowSpan{static_cast<std::int64_t>(y) - (g.minV + g.nh - 1 - g.rv), g.nh};
}

int StampPart(MImage& target, MBytes& mask, const MPartImage& part, int x, int y, int itemAngle,
              int heading)
{
    const bool drawable = HasPixels(part.image) && HasPlaneOfImageSize(part.image, part.mask) &&
                          HasPixels(target) && HasPlaneOfImageSize(target, mask);
    const StampGeometry geometry = MakeStampGeometry(part.image.width, part.image.height,
                                                     part.rootX, part.rootY, itemAngle, heading);
    ShiftedColours colours(DrawColourShift(part));
    if (!drawable) {
        return 0;
    }
    BlendFrame(target, mask, SampledFrameFor(part, geometry), geometry, colours, x, y);
    return 0;
}
