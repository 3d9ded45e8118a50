#include "engine/StampPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Arithmetic32.h"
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

// Truncates toward zero, then clamps to a byte; NaN becomes 0.
int TruncToByte(double v)
{
    if (v >= 256.0) {
        return 255;
    }
    if (!(v > -1.0)) {
        return 0;
    }
    return static_cast<int>(v);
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

int Luminance(int r, int g, int b)
{
    return static_cast<int>(0.1 * b + 0.3 * r + 0.6 * g);
}

void HueAndChroma(int dr, int db, double& hue, double& chroma)
{
    hue = WrapHue(std::atan2(static_cast<double>(dr), static_cast<double>(db)) * kHueScale + 127.5);
    chroma = std::sqrt(static_cast<double>(dr) * dr + static_cast<double>(db) * db);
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

// Hue and chroma of every offset pair (dr, db), kept for the life of the thread: they do not depend
// on any stamp's shift, and an arctangent and a square root cost more than the rest of a pixel.
// Each pair is worked out when it is first met (a short-lived process meets few of them), in rows
// of one dr made on first use; each thread has its own table, so no stamp waits on another.
class HueChromaTable {
public:
    struct Entry {
        double hue;
        double chroma;
    };

    // dr and db lie in -255..255.
    const Entry& At(int dr, int db)
    {
        std::unique_ptr<Row>& row = rows_[static_cast<std::size_t>(dr + kOffset)];
        if (!row) {
            row = std::make_unique<Row>();
            row->fill(Entry{0.0, kNotYet});
        }
        Entry& entry = (*row)[static_cast<std::size_t>(db + kOffset)];
        if (entry.chroma == kNotYet) {
            HueAndChroma(dr, db, entry.hue, entry.chroma);
        }
        return entry;
    }

private:
    static constexpr int kOffset = 255;
    static constexpr std::size_t kSpan = 2 * kOffset + 1;
    // No chroma is negative.
    static constexpr double kNotYet = -1.0;
    using Row = std::array<Entry, kSpan>;

    std::array<std::unique_ptr<Row>, kSpan> rows_;
};

// The turn of an offset pair's shifted hue, with the pair's chroma, per thread and across stamps: a
// part is stamped again and again with the few hue shifts its jitter allows, so most of its colours
// were met with the same hue shift before (the sine and cosine are the other costly half of a
// pixel). The saturation shift only moves the chroma that multiplies the turn, so it is left out of
// the key. Direct-mapped, keyed by the offsets and the hue shift.
class ShiftedHueCache {
public:
    struct Slot {
        HueTurn turn{0.0, 0.0};
        double chroma = 0.0;  // before the saturation shift
        std::int64_t hueShift = 0;
        std::uint32_t key = ~std::uint32_t{0};  // no (dr, db) key has the high bits set
    };

    ShiftedHueCache() : slots_(kSlots) {}

    // What a hue shift adds to the slot choice, worked out once per stamp.
    static std::uint64_t MixOf(std::int64_t hueShift)
    {
        return static_cast<std::uint64_t>(hueShift) * 0x9E3779B97F4A7C15ull;
    }

    // dr and db lie in -255..255; hueMix is MixOf(hueShift).
    [[gnu::always_inline]] const Slot& Get(int dr, int db, std::int64_t hueShift,
                                           std::uint64_t hueMix, HueChromaTable& table)
    {
        const std::uint32_t key = static_cast<std::uint32_t>((dr + 256) << 10 | (db + 256));
        Slot& slot = slots_[((key ^ hueMix) * 0xD6E8FEB86659FD93ull) >> (64 - kSlotBits)];
        if (slot.key != key || slot.hueShift != hueShift) {
            Fill(slot, key, dr, db, hueShift, table);
        }
        return slot;
    }

private:
    static constexpr int kSlotBits = 14;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    [[gnu::noinline]] static void Fill(Slot& slot, std::uint32_t key, int dr, int db,
                                       std::int64_t hueShift, HueChromaTable& table)
    {
        const HueChromaTable::Entry& yhs = table.At(dr, db);
        slot = Slot{TurnOf(WrapHue(yhs.hue + static_cast<double>(hueShift))), yhs.chroma, hueShift,
                    key};
    }

    std::vector<Slot> slots_;
};

struct ColourCaches {
    HueChromaTable hueChroma;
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
          hueMix_(ShiftedHueCache::MixOf(shift.hue)),
          sat_(static_cast<double>(shift.sat)),
          caches_(&ThreadColourCaches())
    {
    }

    [[gnu::always_inline]] std::uint32_t Convert(int r, int g, int b)
    {
        const int Y = Luminance(r, g, b);
        const ShiftedHueCache::Slot& slot =
            caches_->hueTurns.Get(r - Y, b - Y, hue_, hueMix_, caches_->hueChroma);
        const ChromaOffsets o = OffsetsOf(ClampUnit255(slot.chroma + sat_), slot.turn);
        const auto shifted = static_cast<int>(std::clamp<std::int64_t>(Y + bright_, 0, 255));
        const Rgb out = AddLuminance(shifted, o);
        return static_cast<std::uint32_t>(out.r << 16 | out.g << 8 | out.b);
    }

private:
    std::int64_t bright_;
    std::int64_t hue_;
    std::uint64_t hueMix_;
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

// One sampled frame pixel: bytes in memory order and alpha.
struct Sample {
    int b;
    int g;
    int r;
    int a;
};

// The part as seen through the (possibly mirrored) working copy, read in place.
template <bool kMirrored>
class PartView {
public:
    explicit PartView(const MPartImage& part)
        : pixels_(part.image.pixels.begin()),
          alpha_(part.mask.begin()),
          stride_(part.image.stride),
          w_(part.image.width),
          h_(part.image.height)
    {
    }

    int Width() const { return w_; }
    int Height() const { return h_; }

    // Bilinear sample at (sx, sy) (column, memory row). Transparent neighbours take the integer
    // average colour of the opaque ones, so the part's background never bleeds into its edges.
    // Weights and sums are doubles, added in the order (row a, column b) = 00, 01, 10, 11; a
    // neighbour that adds nothing adds an exact 0, so the alpha sum may take all four terms.
    // Returns false when the sample is transparent, which is all the caller needs to know then.
    [[gnu::always_inline]] bool SampleAt(float sx, float sy, Sample& out) const
    {
        const int ix = static_cast<int>(sx);
        const int iy = static_cast<int>(sy);
        const std::size_t c0 = static_cast<std::size_t>(Column(ix));
        const std::size_t c1 = static_cast<std::size_t>(Column(ix + 1 < w_ ? ix + 1 : w_ - 1));
        const std::size_t r0 = static_cast<std::size_t>(iy);
        const std::size_t r1 = static_cast<std::size_t>(iy + 1 < h_ ? iy + 1 : h_ - 1);
        const std::size_t w = static_cast<std::size_t>(w_);
        const int alpha[4] = {alpha_[r0 * w + c0], alpha_[r0 * w + c1], alpha_[r1 * w + c0],
                              alpha_[r1 * w + c1]};
        if ((alpha[0] | alpha[1] | alpha[2] | alpha[3]) == 0) {
            return false;
        }
        const double fx = static_cast<double>(sx) - ix;
        const double fy = static_cast<double>(sy) - iy;
        const double weight[4] = {(1.0 - fx) * (1.0 - fy), fx * (1.0 - fy), (1.0 - fx) * fy,
                                  fx * fy};
        out.a = Mix(alpha[0], alpha[1], alpha[2], alpha[3], weight);
        if (out.a == 0) {
            return false;
        }
        const std::size_t stride = static_cast<std::size_t>(stride_);
        const std::uint8_t* px[4] = {pixels_ + r0 * stride + 3 * c0, pixels_ + r0 * stride + 3 * c1,
                                     pixels_ + r1 * stride + 3 * c0,
                                     pixels_ + r1 * stride + 3 * c1};
        int* channel[3] = {&out.b, &out.g, &out.r};
        if ((alpha[0] != 0) & (alpha[1] != 0) & (alpha[2] != 0) & (alpha[3] != 0)) {
            for (int k = 0; k < 3; ++k) {
                *channel[k] = Mix(px[0][k], px[1][k], px[2][k], px[3][k], weight);
            }
            return true;
        }
        int n = 0;
        int sum[3] = {0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            if (alpha[i] != 0) {
                ++n;
                for (int k = 0; k < 3; ++k) {
                    sum[k] += px[i][k];
                }
            }
        }
        for (int k = 0; k < 3; ++k) {
            const int average = sum[k] / n;
            *channel[k] =
                Mix(alpha[0] != 0 ? px[0][k] : average, alpha[1] != 0 ? px[1][k] : average,
                    alpha[2] != 0 ? px[2][k] : average, alpha[3] != 0 ? px[3][k] : average, weight);
        }
        return true;
    }

private:
    int Column(int k) const { return kMirrored ? w_ - 1 - k : k; }

    // A transparent neighbour adds exactly 0 to the alpha sum, as if it were left out.
    static int Mix(int v0, int v1, int v2, int v3, const double (&weight)[4])
    {
        return static_cast<int>(v0 * weight[0] + v1 * weight[1] + v2 * weight[2] + v3 * weight[3]);
    }

    const std::uint8_t* pixels_;
    const std::uint8_t* alpha_;
    int stride_;
    int w_;
    int h_;
};

// The frame columns [first, end) of one frame row whose sample may fall inside the part, found
// in real arithmetic with a margin of a pixel; the exact test is still made for each of them.
struct ColumnSpan {
    std::int64_t first;
    std::int64_t end;
};

// Narrows [lo, hi] (frame u) to where lo <= u * k + b <= hi holds within the margin.
void Narrow(double k, double b, double lo, double hi, double& uLo, double& uHi)
{
    constexpr double kMargin = 1.0;
    constexpr double kFlat = 1e-9;
    if (k > kFlat) {
        uLo = std::max(uLo, (lo - kMargin - b) / k);
        uHi = std::min(uHi, (hi + kMargin - b) / k);
    } else if (k < -kFlat) {
        uLo = std::max(uLo, (hi + kMargin - b) / k);
        uHi = std::min(uHi, (lo - kMargin - b) / k);
    } else if (b < lo - kMargin || b > hi + kMargin) {
        uHi = uLo - 1.0;
    }
}

// The smallest box (working columns, memory rows, inclusive) that holds every opaque pixel. A
// sample more than a pixel outside it has no opaque neighbour, so it is transparent.
struct OpaqueBox {
    int x0;
    int x1;
    int y0;
    int y1;
    bool Empty() const { return x0 > x1; }
};

OpaqueBox FindOpaqueBox(const MPartImage& part, bool mirrored)
{
    const int w = part.image.width;
    const int h = part.image.height;
    OpaqueBox box{w, -1, h, -1};
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* alpha = part.mask.begin() + static_cast<std::size_t>(row) * w;
        int first = 0;
        while (first < w && alpha[first] == 0) {
            ++first;
        }
        if (first == w) {
            continue;
        }
        int last = w - 1;
        while (alpha[last] == 0) {
            --last;
        }
        box.x0 = std::min(box.x0, mirrored ? w - 1 - last : first);
        box.x1 = std::max(box.x1, mirrored ? w - 1 - first : last);
        box.y0 = std::min(box.y0, row);
        box.y1 = row;
    }
    return box;
}

ColumnSpan SourceSpan(const StampGeometry& g, double vs, double vc, const OpaqueBox& box)
{
    double uLo = static_cast<double>(g.minU);
    double uHi = static_cast<double>(g.minU + g.nw - 1);
    Narrow(g.c, vs, box.x0 - 1.0, box.x1 + 1.0, uLo, uHi);   // sx = u c + v s
    Narrow(-g.s, vc, box.y0 - 1.0, box.y1 + 1.0, uLo, uHi);  // sy = v c - u s
    if (!(uLo <= uHi)) {
        return ColumnSpan{0, 0};
    }
    return ColumnSpan{static_cast<std::int64_t>(std::floor(uLo)) - g.minU,
                      static_cast<std::int64_t>(std::ceil(uHi)) - g.minU + 1};
}

// Blends one colour (0x00RRGGBB) with alpha a into the target pixel and its mask byte.
[[gnu::always_inline]] inline void Blend(std::uint8_t* pixel, std::uint8_t& maskByte,
                                         std::uint32_t colour, int a)
{
    const int k = 255 - a;
    const int r = static_cast<int>(colour >> 16 & 0xFF);
    const int g = static_cast<int>(colour >> 8 & 0xFF);
    const int b = static_cast<int>(colour & 0xFF);
    pixel[0] = static_cast<std::uint8_t>((a * b + pixel[0] * k) / 255);
    pixel[1] = static_cast<std::uint8_t>((a * g + pixel[1] * k) / 255);
    pixel[2] = static_cast<std::uint8_t>((a * r + pixel[2] * k) / 255);
    maskByte = static_cast<std::uint8_t>(maskByte * k / 255);
}

// Samples, converts and blends the frame row by row, columns left to right.
template <class View>
void StampRows(MImage& target, MBytes& mask, const View& view, const StampGeometry& geometry,
               const OpaqueBox& box, ShiftedColours colours, std::int64_t x, std::int64_t y)
{
    const std::int64_t W = target.width;
    const std::int64_t H = target.height;
    const float w = static_cast<float>(view.Width());
    const float h = static_cast<float>(view.Height());
    const double c = geometry.c;
    const double s = geometry.s;
    for (std::int64_t rr = 0; rr < geometry.nh; ++rr) {
        const std::int64_t v = geometry.minV + rr;
        const double vs = static_cast<double>(v) * s;
        const double vc = static_cast<double>(v) * c;
        const auto sampleX = [&](std::int64_t u) {
            return static_cast<float>(static_cast<double>(u) * c + vs);
        };
        const auto sampleY = [&](std::int64_t u) {
            return static_cast<float>(vc - static_cast<double>(u) * s);
        };
        const auto inside = [&](std::int64_t u) {
            const float sx = sampleX(u);
            const float sy = sampleY(u);
            return sx >= 0 && sy >= 0 && sx < w && sy < h;
        };
        // Each sample coordinate is a rounded linear function of u, so it moves one way along
        // the row and the columns whose sample lies inside the part form one run: trimming the
        // span's ends by the exact test finds it.
        const ColumnSpan span = SourceSpan(geometry, vs, vc, box);
        std::int64_t first = geometry.minU + span.first;
        std::int64_t end = geometry.minU + span.end;
        while (first < end && !inside(first)) {
            ++first;
        }
        while (end > first && !inside(end - 1)) {
            --end;
        }
        const std::int64_t memoryRow = H - 1 - Mod(y - (v - geometry.rv), H);
        std::uint8_t* rowPixels = target.pixels.begin() + memoryRow * target.stride;
        std::uint8_t* rowMask = mask.begin() + memoryRow * W;
        std::int64_t column = Mod(x + (first - geometry.ru), W);
        for (std::int64_t u = first; u < end; ++u, column = column + 1 == W ? 0 : column + 1) {
            Sample sample;
            if (!view.SampleAt(sampleX(u), sampleY(u), sample)) {
                continue;
            }
            Blend(rowPixels + 3 * column, rowMask[column],
                  colours.Convert(sample.r, sample.g, sample.b), sample.a);
        }
    }
}

}  // namespace

Yhs RgbToYhs(int r, int g, int b)
{
    Yhs out;
    out.Y = Luminance(r, g, b);
    HueAndChroma(r - out.Y, b - out.Y, out.hue, out.chroma);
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
    // The frame is sampled before the shift is drawn, but sampling draws nothing, so drawing first
    // lets each pixel be sampled, converted and blended in one pass in the same order.
    ShiftedColours colours(DrawColourShift(part));
    if (!drawable) {
        return 0;
    }
    const OpaqueBox box = FindOpaqueBox(part, geometry.mirrored);
    if (box.Empty()) {
        return 0;
    }
    if (geometry.mirrored) {
        StampRows(target, mask, PartView<true>(part), geometry, box, colours, x, y);
    } else {
        StampRows(target, mask, PartView<false>(part), geometry, box, colours, x, y);
    }
    return 0;
}
