#include "parts/MBrush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/Random.h"

namespace {

// Which cells a shape fills decides the random stream of later draws, so every comparison below is
// made in double precision exactly as the geometry is written; only the stored weights are floats.
struct Geometry {
    int w;
    int h;
    double e;  // edge level
    double r;  // inscribed radius, held as a 32-bit float
    double r0;
    double r2;
};

Geometry MakeGeometry(int w, int h, int e)
{
    const int shortSide = std::min(w, h);
    Geometry g{};
    g.w = w;
    g.h = h;
    g.e = e;
    g.r = static_cast<float>(0.5 * shortSide);
    g.r0 = static_cast<float>(0.5 *
                              std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h));
    g.r2 = shortSide / (2.0 * std::sqrt(2.0));
    return g;
}

int Trunc(double v)
{
    return static_cast<int>(v);
}

// A band limit that is 1 or less is raised to 1, so narrow brushes still get a band.
int AtLeastOne(int v)
{
    return v <= 1 ? 1 : v;
}

double Fade(const Geometry& g, double d, double radius)
{
    return (g.e - 255.0) / radius * d + 255.0;
}

double Dist(const Geometry& g, int j, int k)
{
    const double dx = k - 0.5 * g.w;
    const double dy = j - 0.5 * g.h;
    return std::sqrt(dx * dx + dy * dy);
}

// Distance from the main diagonal; the halving is an integer division.
double DiagonalDistance(int j, int k)
{
    return std::sqrt(static_cast<double>((k - j) * (k - j) / 2));
}

double AntiDiagonalDistance(const Geometry& g, int j, int k)
{
    const int a = k + j - g.h;
    return std::sqrt(static_cast<double>(a * a / 2));
}

double SquareDistance(const Geometry& g, int j, int k)
{
    return std::max(std::abs(Trunc(k - 0.5 * g.w)), std::abs(Trunc(j - 0.5 * g.h)));
}

// Level rising from E at the centre, truncated toward zero and capped at 255. The cap is tested
// on the value itself (trunc(v) >= 255 exactly when v >= 255), so an edge level near the top of
// the int range read from a file gives 255; below the cap v >= E lies inside the int range.
double RisingLevel(const Geometry& g, double dist)
{
    const double v = dist / g.r * 255.0 + g.e;
    return v >= 255.0 ? 255.0 : Trunc(v);
}

bool CrossCell(const Geometry& g, int j, int k, double lo, double hi)
{
    const int kHi = AtLeastOne(Trunc(hi * g.w));
    const int jHi = AtLeastOne(Trunc(hi * g.h));
    return (Trunc(lo * g.w) <= k && k < kHi) || (Trunc(lo * g.h) <= j && j < jHi);
}

bool XCell(const Geometry& g, int j, int k, double width)
{
    const int t = Trunc(width * g.h);
    const int tHi = AtLeastOne(t);
    const int u = Trunc(g.h - width * g.h);
    const int v = AtLeastOne(Trunc((1.0 + width) * g.h));
    return (k - t <= j && j < k + tHi) || (u - k <= j && j < v - k);
}

bool MiddleRow(const Geometry& g, int j)
{
    return Trunc(0.3 * g.h) < j && j < Trunc(0.7 * g.h);
}

bool DiamondCell(const Geometry& g, int j, int k)
{
    const int half = Trunc(0.5 * g.h);
    return j > half - k && j < Trunc(1.5 * g.h) - k && j > k - half && j < k + half;
}

// Whether the cell (row j, column k) lies in the shape, and its level L on the 0..255 scale when it
// does. Shapes outside 0..25 are the disc.
bool ShapeCell(int shape, const Geometry& g, int j, int k, double& level)
{
    const double dist = Dist(g, j, k);
    const double dd = DiagonalDistance(j, k);
    bool inside = false;
    switch (shape) {
        case 0:
            level = Fade(g, dist, g.r0);
            return true;
        case 2:
            level = Fade(g, dd, g.r2);
            return dd < g.r2;
        case 3: {
            const double ad = AntiDiagonalDistance(g, j, k);
            level = Fade(g, ad, g.r2);
            return ad < g.r2;
        }
        case 5:
            level = Fade(g, dist, g.r);
            return DiamondCell(g, j, k);
        case 6:
        case 7:
            level = RisingLevel(g, dist);
            return shape == 6 ? dist < g.r : dist > g.r;
        case 8:
        case 9:
            level = Fade(g, SquareDistance(g, j, k), g.r);
            return shape == 8 ? CrossCell(g, j, k, 0.4, 0.6) : CrossCell(g, j, k, 0.3, 0.7);
        case 10:
        case 11:
            level = Fade(g, SquareDistance(g, j, k), g.r);
            return XCell(g, j, k, shape == 10 ? 0.1 : 0.3);
        case 12:
            level = Fade(g, std::abs(0.5 * g.h - j), g.r);
            return true;
        case 13:
            level = Fade(g, 0.5 * g.h - j, g.r);
            return MiddleRow(g, j);
        case 14:
            level = Fade(g, std::abs(0.5 * g.h - k), g.r);
            return true;
        case 15:
            level = Fade(g, 0.5 * g.h - k, g.r);
            return MiddleRow(g, j);
        case 16:
            inside = j > g.h - 2 * k && j > 2 * k - g.h;
            break;
        case 17:
            inside = j < g.h - 2 * k || j < 2 * k - g.h;
            break;
        case 18:
            inside = j > g.h - k;
            break;
        case 19:
            inside = k > j;
            break;
        case 20:
            inside = j > 0.2 * ((k - 0.5 * g.w) * (k - 0.5 * g.w));
            break;
        case 21:
            inside = j < g.h - 0.2 * ((k - 0.5 * g.w) * (k - 0.5 * g.w));
            break;
        default:  // the disc (shape 1, shape 4 before its row sign, any unknown number)
            level = Fade(g, dist, g.r);
            return dist < g.r;
    }
    // Shapes 16 .. 21 fade with the distance from the main diagonal.
    level = Fade(g, dd, g.r);
    return inside;
}

// Shapes 22 .. 25 pick one concrete shape with a single draw made before any cell draw.
int ChooseShape(int shape)
{
    switch (shape) {
        case 22:
            return 16 + NextRandom() % 4;
        case 23:
            return NextRandom() % 2 == 1 ? 3 : 2;
        case 24: {
            static constexpr int kChoices[] = {0, 1, 18, 11};
            return kChoices[NextRandom() % 4];
        }
        case 25:
            return NextRandom() % 3 == 1 ? 7 : 11;
        default:
            return shape;
    }
}

}  // namespace

void MBrush::FreeMasks()
{
    masks.clear();
    masks.shrink_to_fit();
    rowLength = 0;
    rowCount = 0;
}

int MBrush::InitBrush(std::int32_t shapeNumber, std::int32_t w, std::int32_t h, std::int32_t s,
                      std::int32_t e, std::int32_t d)
{
    FreeMasks();
    shape = shapeNumber;
    brushWidth = w;
    brushHeight = h;
    strength = s;
    edgeLevel = e;
    density = d;
    // Oversized values (only possible from a damaged file) leave the brush empty without a draw.
    if (w > kMaxSide || h > kMaxSide ||
        static_cast<std::int64_t>(std::max(w, 0)) * std::max(h, 0) > kMaxCells) {
        return 0;
    }
    // A brush larger than the program makes is generated at the largest drawn size.
    const std::int32_t width = std::min(w, kMostDrawnSide);
    const std::int32_t height = std::min(h, kMostDrawnSide);
    const bool hasCells = width > 0 && height > 0;
    if (hasCells) {
        rowLength = width;
        rowCount = kFrameCount * height;
        masks.assign(static_cast<std::size_t>(rowLength) * rowCount, 0.0f);
    }
    // A single-cell brush is always the radial square; no choice draw is made for it.
    const int generated = (width == 1 && height == 1) ? 0 : ChooseShape(shapeNumber);
    const Geometry g = MakeGeometry(width, height, e);
    const double unit = static_cast<float>(1.0 / 65025.0);
    const int rows = std::max(height, 0);
    for (int f = 0; f < kFrameCount; ++f) {
        for (int j = 0; j < rows; ++j) {
            double rowSign = 1.0;
            if (generated == 4) {
                rowSign = NextRandom() % 100 < 7 ? -1.0 : 1.0;
            }
            for (int k = 0; k < width; ++k) {
                double level = 0.0;
                const bool inside = ShapeCell(generated, g, j, k, level);
                // The diamond draws only for its own cells; every other shape draws for each cell.
                if (generated == 5 && !inside) {
                    continue;
                }
                const bool drawn = NextRandom() % 100 < d;
                if (drawn && inside) {
                    masks[static_cast<std::size_t>(f * height + j) * rowLength + k] =
                        static_cast<float>(level * rowSign * s * unit);
                }
            }
        }
    }
    return 0;
}
