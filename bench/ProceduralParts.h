#pragma once
// Flower- and leaf-like part images drawn from formulas, for benchmarks: smooth gradients with
// soft alpha edges like painted parts, and a noisy variant like a photographed one.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "parts/MPartImage.h"

namespace procedural {

enum class PartKind { Flower, Leaf, NoisyFlower };

inline void Put(MPartImage& part, int col, int row, double r, double g, double b, double alpha)
{
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); };
    std::uint8_t* px = part.image.pixels.begin() + part.image.PixelOffset(col, row);
    px[0] = byte(b);
    px[1] = byte(g);
    px[2] = byte(r);
    part.mask.data[static_cast<std::size_t>(part.image.height - 1 - row) * part.image.width + col] =
        byte(alpha);
}

// Alpha 255 inside a shape whose signed distance (pixels, negative inside) is d, fading over 1.5
// px.
inline double Coverage(double d)
{
    return std::clamp(0.5 - d / 1.5, 0.0, 1.0) * 255.0;
}

inline MPartImage MakePart(PartKind kind, int size)
{
    MPartImage part;
    part.image.SetSizeFilled(size, size, 0);
    part.mask.AllocateFilled(size * size, 0);
    const double half = size / 2.0;
    std::uint32_t noise = 12345;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const double dx = col + 0.5 - half;
            const double dy = row + 0.5 - half;
            if (kind == PartKind::Leaf) {
                // A pointed ellipse standing on its stalk, darker along the midrib.
                const double along = (size - row) / static_cast<double>(size);  // 0 bottom, 1 top
                const double width = half * 0.55 * std::sin(3.14159 * along);
                const double d = std::abs(dx) - width;
                const double vein = std::abs(dx) < 1.0 ? 0.6 : 1.0;
                Put(part, col, row, (40 + 40 * along) * vein,
                    (110 + 70 * along - std::abs(dx)) * vein, (30 + 20 * along) * vein,
                    Coverage(d));
                continue;
            }
            // Five rounded petals around a yellow heart.
            const double radius = std::sqrt(dx * dx + dy * dy);
            const double theta = std::atan2(dy, dx);
            const double petal = half * (0.62 + 0.3 * std::cos(5 * theta));
            double r = 235, g = 120 + 120 * radius / half, b = 170 + 60 * radius / half;
            if (radius < half * 0.22) {
                r = 250;
                g = 210 - 60 * radius / half;
                b = 40;
            }
            if (kind == PartKind::NoisyFlower) {
                noise = noise * 1664525u + 1013904223u;
                const double n = static_cast<int>(noise >> 27) - 16;
                r += n;
                g += n;
                b -= n;
            }
            Put(part, col, row, r, g, b, Coverage(radius - petal));
        }
    }
    part.rootX = size / 2;
    part.rootY = kind == PartKind::Leaf ? size - 1 : size / 2;
    part.bgR = part.bgG = part.bgB = 255;
    part.hueShift = 12;
    part.brightShift = -5;
    return part;
}

}  // namespace procedural
