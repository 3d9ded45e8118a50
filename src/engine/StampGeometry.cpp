#include "engine/StampGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees to radians with the program's own 3.14 for pi, as every stamp has always been turned.
constexpr double kDegToRad = 0.017444444444444446;  // 3.14 / 180

std::int64_t Trunc(double v)
{
    return static_cast<std::int64_t>(v);
}

}  // namespace

StampGeometry MakeStampGeometry(std::int32_t w, std::int32_t h, std::int32_t rootX,
                                std::int32_t rootY, std::int32_t itemAngle, std::int32_t heading)
{
    StampGeometry g;
    g.mirrored = itemAngle < 0;
    // The mirrored root column is w - rootX, not w - 1 - rootX: a mirrored part sits one pixel
    // to the left of an exact reflection.
    const std::int64_t rx = g.mirrored ? std::int64_t{w} - rootX : std::int64_t{rootX};
    std::int64_t turn = std::int64_t{itemAngle} + heading - 90;
    if (turn < 0) {
        turn += 360;
    }
    if (turn >= 360) {
        turn -= 360;
    }
    const double radians = static_cast<double>(turn) * kDegToRad;
    g.c = std::cos(radians);
    g.s = std::sin(radians);
    if (w <= 0 || h <= 0) {
        return g;
    }
    // The root's memory row (rows are kept bottom-up).
    const std::int64_t ry = std::int64_t{h} - rootY - 1;
    g.ru = Trunc(static_cast<double>(rx) * g.c - static_cast<double>(ry) * g.s);
    g.rv = Trunc(static_cast<double>(rx) * g.s + static_cast<double>(ry) * g.c);
    std::int64_t maxU = 0;
    std::int64_t maxV = 0;
    for (const std::int32_t col : {0, w - 1}) {
        for (const std::int32_t row : {0, h - 1}) {
            const std::int64_t u = Trunc(col * g.c - row * g.s);
            const std::int64_t v = Trunc(col * g.s + row * g.c);
            g.minU = std::min(g.minU, u);
            maxU = std::max(maxU, u);
            g.minV = std::min(g.minV, v);
            maxV = std::max(maxV, v);
        }
    }
    // Not plus one: the frame drops the last column and row of the extent.
    g.nw = maxU - g.minU;
    g.nh = maxV - g.minV;
    return g;
}
