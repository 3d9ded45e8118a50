#include "engine/MWalker.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Arithmetic32.h"
#include "imaging/GaussPick.h"
#include "imaging/Random.h"
#include "parts/RecordFields.h"

namespace {

// A 32-bit two's complement sum (wraps instead of overflowing).
std::int32_t Add32(std::int32_t a, std::int32_t b)
{
    return Wrap32(static_cast<std::int64_t>(a) + b);
}

// Truncation toward zero, then the clamp to 0..255 (done on the double, which gives the same byte
// and cannot overflow for the extreme weights and pen values a file may hold).
std::uint8_t TruncToByte(double v)
{
    if (!(v > 0.0)) {
        return 0;
    }
    return static_cast<std::uint8_t>(v >= 255.0 ? 255.0 : v);
}

// One 45-degree sector of the move table: the axis step always made and the second step made when
// the move draw r is below (or, for the other half of the sectors, not below) the offset.
struct Sector {
    int dx;
    int dy;
    int extraDx;
    int extraDy;
    bool extraWhenBelow;
};

constexpr std::array<Sector, 8> kSectors{{
    {1, 0, 0, -1, true},    // 0..44
    {0, -1, 1, 0, false},   // 45..89
    {0, -1, -1, 0, true},   // 90..134
    {-1, 0, 0, -1, false},  // 135..179
    {-1, 0, 0, 1, true},    // 180..224
    {0, 1, -1, 0, false},   // 225..269
    {0, 1, 1, 0, true},     // 270..314
    {1, 0, 0, 1, false},    // 315..359
}};

// A 24-bit canvas layer with all its rows present and a cover mask of width x height bytes.
bool CanDrawOn(const MImage& layer, const MBytes& mask)
{
    if (layer.width <= 0 || layer.height <= 0 ||
        layer.stride < 3 * static_cast<std::int64_t>(layer.width)) {
        return false;
    }
    const std::int64_t pixels = static_cast<std::int64_t>(layer.stride) * layer.height;
    const std::int64_t cells = static_cast<std::int64_t>(layer.width) * layer.height;
    return layer.pixels.length >= pixels && mask.length >= cells;
}

// A complete part picture: all its rows, and an alpha plane of exactly width x height bytes.
bool CanStampFrom(const MImage& picture, const MBytes& alpha)
{
    return CanDrawOn(picture, alpha) &&
           alpha.length == static_cast<std::int64_t>(picture.width) * picture.height;
}

}  // namespace

MWalker::MWalker()
{
    brush.InitBrush(1, 2, 2, 100, 60, 80);
}

int MWalker::StepWalker(MImage& treeLayer, MBytes& coverMask, const MImage& branchPicture,
                        const MBytes& branchAlpha)
{
    TurnAndMove(treeLayer.width, treeLayer.height);
    return DrawWhenDue(treeLayer, coverMask, branchPicture, branchAlpha);
}

void MWalker::TurnAndMove(std::int32_t w, std::int32_t h)
{
    // Turn: a Gaussian amount, its sign from the parity of one draw, brought back once into 0..359.
    // Every sum wraps as a 32-bit integer, so a position or heading read from a file at the edge
    // of the int range moves exactly as in a 32-bit build.
    const int t = GaussPick(0, Variance, 90);
    direction = Add32(direction, NextRandom() % 2 == 1 ? -t : t);
    if (direction < 0) {
        direction = Add32(direction, 360);
    }
    if (direction >= 360) {
        direction = Add32(direction, -360);
    }

    // Move: the draw is made for every step, also for a heading outside 0..359, which makes no
    // move.
    const int r = NextRandom() % 45;
    if (direction >= 0 && direction < 360) {
        const Sector& sector = kSectors[direction / 45];
        const int offset = direction % 45;
        x = Add32(x, sector.dx);
        y = Add32(y, sector.dy);
        if ((r < offset) == sector.extraWhenBelow) {
            x = Add32(x, sector.extraDx);
            y = Add32(y, sector.extraDy);
        }
    }

    // Wrap, in this order, so that a walker leaving one edge enters at the opposite one.
    if (x > w - 1) {
        x = 0;
    }
    if (y > h - 1) {
        y = 0;
    }
    if (x < 0) {
        x = w - 1;
    }
    if (y < 0) {
        y = h - 1;
    }
}

int MWalker::DrawWhenDue(MImage& treeLayer, MBytes& coverMask, const MImage& branchPicture,
                         const MBytes& branchAlpha)
{
    // Mark every DrawStep + 1 steps; the countdown starts at 0, so the first step marks.
    const std::int32_t c = drawCountdown;
    drawCountdown = Add32(c, -1);
    if (c <= 0) {
        if (drawMode == kBrushMode) {
            DrawEdaBrush(treeLayer, coverMask, x, y);
        } else {
            DrawEdaStamp(treeLayer, coverMask, branchPicture, branchAlpha, x, y);
        }
        drawCountdown = DrawStep;
    }

    stepCount = Add32(stepCount, 1);
    return 0;
}

int MWalker::DrawEdaBrush(MImage& treeLayer, MBytes& coverMask, int atX, int atY)
{
    // The frame draw is made even when there is nothing to paint, to keep the random stream in
    // step.
    const int frame = NextRandom() % MBrush::kFrameCount;
    const int bw = brush.DrawnWidth();
    const int bh = brush.DrawnHeight();
    if (!brush.HasStorage() ||
        brush.masks.size() != static_cast<std::size_t>(bw) * MBrush::kFrameCount * bh ||
        !CanDrawOn(treeLayer, coverMask)) {
        return 0;
    }
    const std::int64_t w = treeLayer.width;
    const std::int64_t h = treeLayer.height;
    for (int i = 0; i < bh; ++i) {
        const std::int64_t row = Mod(static_cast<std::int64_t>(atY) - bh / 2 + i, h);
        const std::int64_t memoryRow = h - 1 - row;
        for (int j = 0; j < bw; ++j) {
            const float v = brush.Weight(frame, i, j);
            if (v == 0.0f) {
                continue;
            }
            const std::int64_t column = Mod(static_cast<std::int64_t>(atX) - bw / 2 + j, w);
            std::uint8_t* pixel =
                treeLayer.pixels.begin() + memoryRow * treeLayer.stride + 3 * column;
            std::uint8_t& cover = coverMask.begin()[memoryRow * w + column];
            // Weights outside 0..1 are kept in the brush; the blended bytes are clamped instead.
            const double weight = v;
            const double u = 1.0 - weight;
            pixel[0] = TruncToByte(Pen_B * weight + pixel[0] * u);
            pixel[1] = TruncToByte(Pen_G * weight + pixel[1] * u);
            pixel[2] = TruncToByte(Pen_R * weight + pixel[2] * u);
            cover = TruncToByte(cover * u);
        }
    }
    return 0;
}

int MWalker::DrawEdaStamp(MImage& treeLayer, MBytes& coverMask, const MImage& picture,
                          const MBytes& alpha, int atX, int atY)
{
    // A picture without all its pixels or with an alpha plane of the wrong size stamps nothing.
    if (!CanDrawOn(treeLayer, coverMask) || !CanStampFrom(picture, alpha)) {
        return 0;
    }
    const std::int64_t w = treeLayer.width;
    const std::int64_t h = treeLayer.height;
    const int pw = picture.width;
    const int ph = picture.height;
    for (int i = 0; i < ph; ++i) {
        const std::int64_t sourceRow = ph - 1 - i;
        const std::int64_t row = Mod(static_cast<std::int64_t>(atY) - ph / 2 + i, h);
        const std::int64_t memoryRow = h - 1 - row;
        for (int j = 0; j < pw; ++j) {
            const int a = alpha.begin()[sourceRow * pw + j];
            if (a == 0) {
                continue;
            }
            const int k = 255 - a;
            const std::int64_t column = Mod(static_cast<std::int64_t>(atX) - pw / 2 + j, w);
            const std::uint8_t* part = picture.pixels.begin() + sourceRow * picture.stride + 3 * j;
            std::uint8_t* tree =
                treeLayer.pixels.begin() + memoryRow * treeLayer.stride + 3 * column;
            for (int b = 0; b < 3; ++b) {
                tree[b] = static_cast<std::uint8_t>((a * part[b] + tree[b] * k) / 255);
            }
            std::uint8_t& cover = coverMask.begin()[memoryRow * w + column];
            cover = static_cast<std::uint8_t>(cover * k / 255);
        }
    }
    return 0;
}

int MWalker::WriteWalkerRecord(std::FILE* file) const
{
    const std::array<std::int32_t, 11> fields{drawMode, direction, stepCount,    x,
                                              y,        Variance,  Pen_R,        Pen_G,
                                              Pen_B,    DrawStep,  drawCountdown};
    bool ok = WriteZeros(file, 20) && WriteInt32s(file, fields);
    if (ok && drawMode == kBrushMode) {
        const std::array<std::int32_t, 6> brushValues{brush.brushWidth, brush.brushHeight,
                                                      brush.strength,   brush.edgeLevel,
                                                      brush.density,    brush.shape};
        ok = WriteInt32s(file, brushValues);
    }
    return ok ? 0 : -1;
}

int MWalker::ReadWalkerRecord(std::FILE* file)
{
    std::array<std::int32_t, 11> fields{};
    if (!SkipBytes(file, 20) || !ReadInt32s(file, fields)) {
        return -1;
    }
    // Brush values follow only when the record's own drawMode says the walker paints with it.
    std::array<std::int32_t, 6> brushValues{};
    const bool withBrush = fields[0] == kBrushMode;
    if (withBrush && !ReadInt32s(file, brushValues)) {
        return -1;
    }
    drawMode = fields[0];
    direction = fields[1];
    stepCount = fields[2];
    x = fields[3];
    y = fields[4];
    Variance = fields[5];
    Pen_R = fields[6];
    Pen_G = fields[7];
    Pen_B = fields[8];
    DrawStep = fields[9];
    drawCountdown = fields[10];
    if (withBrush) {
        const auto [w, h, s, e, d, shape] = brushValues;
        brush.InitBrush(shape, w, h, s, e, d);
    }
    return 0;
}
