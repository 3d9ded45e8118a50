#include "engine/SampledFrame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "parts/MPartImage.h"

namespace {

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

std::uint32_t Packed(const Sample& sample)
{
    return static_cast<std::uint32_t>(sample.a) << 24 | static_cast<std::uint32_t>(sample.r) << 16 |
           static_cast<std::uint32_t>(sample.g) << 8 | static_cast<std::uint32_t>(sample.b);
}

// Samples the frame row by row, columns left to right.
template <class View>
void SampleRows(const View& view, const StampGeometry& geometry, const OpaqueBox& box,
                SampledFrame& frame)
{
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
        const std::size_t start = frame.samples.size();
        for (std::int64_t u = first; u < end; ++u) {
            Sample sample{0, 0, 0, 0};
            frame.samples.push_back(view.SampleAt(sampleX(u), sampleY(u), sample) ? Packed(sample)
                                                                                  : 0);
        }
        // Transparent samples at the run's ends need not be visited again.
        while (frame.samples.size() > start && frame.samples.back() == 0) {
            frame.samples.pop_back();
        }
        std::size_t lead = start;
        while (lead < frame.samples.size() && frame.samples[lead] == 0) {
            ++lead;
        }
        frame.samples.erase(frame.samples.begin() + static_cast<std::ptrdiff_t>(start),
                            frame.samples.begin() + static_cast<std::ptrdiff_t>(lead));
        frame.rows.push_back(
            SampledFrame::Run{first - geometry.minU + static_cast<std::int64_t>(lead - start),
                              static_cast<std::int64_t>(frame.samples.size() - start)});
    }
}

}  // namespace

void SampleFrame(const MPartImage& part, const StampGeometry& geometry, SampledFrame& frame)
{
    frame.rows.clear();
    frame.samples.clear();
    const OpaqueBox box = FindOpaqueBox(part, geometry.mirrored);
    if (box.Empty()) {
        return;
    }
    if (geometry.mirrored) {
        SampleRows(PartView<true>(part), geometry, box, frame);
    } else {
        SampleRows(PartView<false>(part), geometry, box, frame);
    }
}
