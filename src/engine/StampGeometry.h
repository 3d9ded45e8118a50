#pragma once
// Where a rotated part lands: the turn of the stamp, the root point in the rotated frame and the
// frame's extent. Shared by the stamp and its tests; a plain value, no ownership.
#include <cstdint>

struct StampGeometry {
    bool mirrored = false;  // item angle below 0: the part is flipped left to right first
    double c = 1.0;         // cosine and sine of the turn
    double s = 0.0;
    std::int64_t ru = 0;  // root point in frame coordinates
    std::int64_t rv = 0;
    std::int64_t minU = 0;  // frame origin and size in pixels
    std::int64_t minV = 0;
    std::int64_t nw = 0;
    std::int64_t nh = 0;
};

// For a part of w x h pixels with its root at (rootX, rootY) (rootY counted from the top), stamped
// with the item angle at a walker heading. A part without pixels gets an empty frame.
StampGeometry MakeStampGeometry(std::int32_t w, std::int32_t h, std::int32_t rootX,
                                std::int32_t rootY, std::int32_t itemAngle, std::int32_t heading);
