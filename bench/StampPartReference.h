/*
 * Stamps one part into a layer and its mask in the eight numbered stages below. Each stage fills
 * buffers the next one reads: the mirrored working copy feeds the rotated frame, and the frame's
 * colours are shifted by one jitter draw per call and then alpha-blended into the layer at wrapped
 * positions. A call takes up to six NextRandom values, two for each jitter range above zero, so
 * its output depends on the seed set before it and it moves the shared sequence on. Layer rows are
 * kept bottom-up in memory: target row 0 is the last memory row.
 */
#pragma once
// The stamp written out step by step, the plain way: a working copy of the part, a frame buffer
// filled with the background colour, every frame pixel sampled and colour-converted, then blended.
// It is the yardstick for StampPart's speed and the check that StampPart's shortcuts change no
// byte (tests/engine/StampPartTest.cpp). Header-only so both the bench and the tests can use it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/StampPart.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "imaging/Random.h"
#include "parts/MPartImage.h"

namespace reference {

// Brings a into [0, n) by adding or subtracting n one step at a time, so the cost grows with how
// far out a starts; n must be positive or a loop never ends. Example: a = -3, n = 600 gives 597; a
// = 1205 gives 5.
inline std::int64_t WrapInto(std::int64_t a, std::int64_t n)
{
    while (a < 0) {
        a += n;
    }
    while (a >= n) {
        a -= n;
    }
    return a;
}

// Takes the magnitude from the first draw modulo range and the sign from the parity of a second
// draw. A range of zero or less gives 0 and draws nothing.
inline int Jitter(int range)
{
    if (range <= 0) {
        return 0;
    }
    const int v = NextRandom() % range;
    return NextRandom() % 2 == 1 ? -v : v;
}

// Expects a complete part and a target whose mask has one byte per pixel.
inline int StampPartReference(MImage& T, MBytes& M, const MPartImage& P, int x, int y, int d, int e)
{
    // Colour rows are read with P.image.stride, but mask rows are read with row length w, one byte
    // per pixel.
    const int w = P.image.width;
    const int h = P.image.height;
    // 1. Working copy, mirrored for negative item angles.
    std::vector<std::uint8_t> colour(static_cast<std::size_t>(w) * h * 3);
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        for (int k = 0; k < w; ++k) {
            // A negative item angle mirrors each row: with w = 64, column 0 reads source column
            // 63.
            const int src = d < 0 ? w - 1 - k : k;
            for (int byte = 0; byte < 3; ++byte) {
                colour[(static_cast<std::size_t>(row) * w + k) * 3 + byte] =
                    P.image.pixels
                        .data[static_cast<std::size_t>(row) * P.image.stride + src * 3 + byte];
            }
            alpha[static_cast<std::size_t>(row) * w + k] =
                P.mask.data[static_cast<std::size_t>(row) * w + src];
        }
    }
    // The mirrored root is w - rootX: rootX = 10 on a 64-wide part gives 54.
    const int rx = d < 0 ? w - P.rootX : P.rootX;
    // 2. Angle.
    int g = d + e - 90;
    if (g < 0) {
        g += 360;
    }
    if (g >= 360) {
        g -= 360;
    }
    // c and s are computed once and reused for the root, the frame corners and every sample.
    const double r = g * 0.017444444444444446;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // 3. Root.
    const int ry = h - P.rootY - 1;
    const int ru = static_cast<int>(rx * c - ry * s);
    const int rv = static_cast<int>(rx * s + ry * c);
    // 4. Frame size.
    int minU = 0, maxU = 0, minV = 0, maxV = 0;
    const int cols[2] = {0, w - 1};
    const int rows[2] = {0, h - 1};
    for (int col : cols) {
        for (int row : rows) {
            const int U = static_cast<int>(col * c - row * s);
            const int V = static_cast<int>(col * s + row * c);
            minU = std::min(minU, U);
            maxU = std::max(maxU, U);
            minV = std::min(minV, V);
            maxV = std::max(maxV, V);
        }
    }
    // The size excludes maxU and maxV themselves, so the frame never covers them. At angle 0 with
    // w = 64 the corners give U of 0 and 63, so nw = 63.
    const int nw = maxU - minU;
    const int nh = maxV - minV;
    // 5. Fill.
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(nw) * nh * 3);
    std::vector<std::uint8_t> frameAlpha(static_cast<std::size_t>(nw) * nh, 0);
    for (std::size_t i = 0; i < frameAlpha.size(); ++i) {
        frame[i * 3] = static_cast<std::uint8_t>(P.bgB);
        frame[i * 3 + 1] = static_cast<std::uint8_t>(P.bgG);
        frame[i * 3 + 2] = static_cast<std::uint8_t>(P.bgR);
    }
    // 6. Sample.
    for (int rr = 0; rr < nh; ++rr) {
        for (int cc = 0; cc < nw; ++cc) {
            const int u = minU + cc;
            const int v = minV + rr;
            // Rotates frame point (u, v) back into part coordinates. Points outside [0, w) x [0,
            // h) keep the background and zero alpha.
            const float sx = static_cast<float>(u * c + v * s);
            const float sy = static_cast<float>(v * c - u * s);
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                continue;
            }
            const int ix = static_cast<int>(sx);
            const int iy = static_cast<int>(sy);
            const double fx = static_cast<double>(sx) - ix;
            const double fy = static_cast<double>(sy) - iy;
            // The first pass counts and sums the opaque pixels among the 2 x 2 neighbours, clamped
            // to the last row and column. With none, the frame pixel stays background.
            int sum[3] = {0, 0, 0};
            int n = 0;
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    const std::size_t i = static_cast<std::size_t>(std::min(iy + a, h - 1)) * w +
                                          std::min(ix + b, w - 1);
                    if (alpha[i] != 0) {
                        ++n;
                        for (int byte = 0; byte < 3; ++byte) {
                            sum[byte] += colour[i * 3 + byte];
                        }
                    }
                }
            }
            const std::size_t f = static_cast<std::size_t>(rr) * nw + cc;
            if (n == 0) {
                continue;
            }
            double acc[3] = {0, 0, 0};
            double accAlpha = 0;
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    const std::size_t i = static_cast<std::size_t>(std::min(iy + a, h - 1)) * w +
                                          std::min(ix + b, w - 1);
                    // Bilinear weights: fx = 0.25, fy = 0.5 give 0.375, 0.125, 0.375, 0.125. A
                    // transparent neighbour adds the integer average of the opaque ones' colour
                    // instead of its own, and adds no alpha.
                    const double weight = (b == 1 ? fx : 1 - fx) * (a == 1 ? fy : 1 - fy);
                    for (int byte = 0; byte < 3; ++byte) {
                        acc[byte] +=
                            (alpha[i] != 0 ? colour[i * 3 + byte] : sum[byte] / n) * weight;
                    }
                    if (alpha[i] != 0) {
                        accAlpha += alpha[i] * weight;
                    }
                }
            }
            for (int byte = 0; byte < 3; ++byte) {
                // The colour and alpha sums are truncated, not rounded.
                frame[f * 3 + byte] = static_cast<std::uint8_t>(static_cast<int>(acc[byte]));
            }
            frameAlpha[f] = static_cast<std::uint8_t>(static_cast<int>(accAlpha));
        }
    }
    // 7. Colour shift.
    const int jb = Jitter(P.brightJitter);
    const int jh = Jitter(P.hueJitter);
    const int js = Jitter(P.satJitter);
    const int sb = P.brightShift + jb;
    const int sh = P.hueShift + jh;
    const int ss = P.satShift + js;
    // 8. Blend.
    const int W = T.width;
    const int H = T.height;
    for (int rr = 0; rr < nh; ++rr) {
        for (int cc = 0; cc < nw; ++cc) {
            const std::size_t f = static_cast<std::size_t>(rr) * nw + cc;
            // Every frame pixel is converted, even transparent ones that are skipped below. The
            // frame's B, G, R bytes are passed as R, G, B.
            const Yhs yhs = RgbToYhs(frame[f * 3 + 2], frame[f * 3 + 1], frame[f * 3]);
            // Y and chroma are clamped to [0, 255]. Hue is wrapped by steps of 255, so 256 becomes
            // 1 while 255 stays.
            const int Y = std::clamp(yhs.Y + sb, 0, 255);
            double hue = yhs.hue + sh;
            while (hue < 0) {
                hue += 255;
            }
            while (hue > 255) {
                hue -= 255;
            }
            const double chroma = std::clamp(yhs.chroma + ss, 0.0, 255.0);
            const Rgb out = YhsToRgb(Y, hue, chroma);
            const int A = frameAlpha[f];
            if (A == 0) {
                continue;
            }
            const int u = minU + cc;
            const int v = minV + rr;
            // The root lands on (x, y). Horizontal offsets from the root are added, and vertical
            // ones are subtracted because v grows upward. Both wrap around the layer's edges.
            const std::int64_t row = WrapInto(y - (v - rv), H);
            const std::int64_t col = WrapInto(x + (u - ru), W);
            const std::int64_t memoryRow = H - 1 - row;
            std::uint8_t* px = T.pixels.data.get() + memoryRow * T.stride + col * 3;
            // The mask is indexed with row length W, the layer with T.stride.
            std::uint8_t& m = M.data[static_cast<std::size_t>(memoryRow * W + col)];
            // Each channel becomes (A * new + (255 - A) * old) / 255, truncated. The mask is
            // scaled by (255 - A) / 255: A = 255 zeroes it, and A = 128 turns 255 into 127.
            const int k = 255 - A;
            px[0] = static_cast<std::uint8_t>((A * out.b + px[0] * k) / 255);
            px[1] = static_cast<std::uint8_t>((A * out.g + px[1] * k) / 255);
            px[2] = static_cast<std::uint8_t>((A * out.r + px[2] * k) / 255);
            m = static_cast<std::uint8_t>(m * k / 255);
        }
    }
    // The result is always 0.
    return 0;
}

}  // namespace reference
