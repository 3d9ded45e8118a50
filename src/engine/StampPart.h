#pragma once
// Rotated stamping of a flower or leaf part at a walker's tip, and the luminance-hue-chroma colour
// space in which each stamp is shifted. The caller owns the target picture, its mask and the part.
#include <cstdint>

class MBytes;
class MImage;
class MPartImage;

// Luminance, hue (0..255 around the colour circle) and chroma of a colour.
struct Yhs {
    int Y = 0;
    double hue = 0.0;
    double chroma = 0.0;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// r, g and b are bytes (0..255).
Yhs RgbToYhs(int r, int g, int b);
// Each channel is clamped to 0..255.
Rgb YhsToRgb(int Y, double hue, double chroma);
// Brings a hue into range the way repeated adding or subtracting of 255 does: a value below 0
// ends in [0, 255), a value above 255 ends in (0, 255]; 0..255 is kept.
double WrapHue(double hue);

// Screen rows counted from `first` (which may lie outside the picture; the stamp wraps it).
struct RowSpan {
    std::int64_t first = 0;
    std::int64_t count = 0;
};

// The rows of a target a StampPart call with the same part, tip row and angles may change.
RowSpan StampedRows(const MPartImage& part, int y, int itemAngle, int heading);

// Stamps `part` with its root on the tip (x, y), y counted from the top of the target, turned
// counter-clockwise by itemAngle + heading - 90 degrees and mirrored when itemAngle < 0, shifted in
// colour by the part's shifts plus a fresh jitter, and blended by its alpha into `target` and
// `mask` (wrapping around their edges). The jitter draws are always made; nothing is drawn when
// the part is incomplete (no pixels, or a mask not of width x height bytes) or when the target
// has no pixels or its mask is not of width x height bytes. Result 0.
int StampPart(MImage& target, MBytes& mask, const MPartImage& part, int x, int y, int itemAngle,
              int heading);
