#pragma once
// A picture shown larger without blur: each pixel becomes a block of zoom x zoom pixels (the
// wallpaper of a canvas made for a screen of display scale zoom). The pictures belong to the
// caller.
#include <cstdint>

class MImage;

// `out` becomes `picture` enlarged zoom times in both directions, its headers filled and its row
// fill zero. A zoom below 1 counts as 1 (a plain copy). Result 0; -1 when the enlarged picture
// would be wider or higher than 32-bit sizes hold (out is then left alone).
int EnlargeByBlocks(const MImage& picture, std::int32_t zoom, MImage& out);
