#pragma once
// A smaller copy of a picture for previews, time-lapse frames and reports: each pixel of the copy
// is the average of the block of source pixels it covers. The pictures belong to the caller.
#include <cstdint>

class MImage;

// The size `w` x `h` takes when scaled, keeping its proportions, to fit within
// maxWidth x maxHeight; never larger than it is, never below 1 x 1.
void FitSize(std::int32_t w, std::int32_t h, std::int32_t maxWidth, std::int32_t maxHeight,
             std::int32_t& fitWidth, std::int32_t& fitHeight);

// `out` becomes `source` scaled to fit within maxWidth x maxHeight (a plain copy when it already
// fits), with its BMP headers filled. 0, or -1 when the source has no pixels or a bound is below 1.
int ScaleToFit(const MImage& source, std::int32_t maxWidth, std::int32_t maxHeight, MImage& out);
