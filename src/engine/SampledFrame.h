#pragma once
// A part sampled through a stamp's turn: for each frame row, the run of frame columns whose
// sample point lies inside the part, with each column's bilinear sample. It depends on the part's
// pixels and mask and on the turn alone, not on where or in which colours the part is stamped, so
// a stamp at the same turn can use it again. A plain value.
#include <cstdint>
#include <vector>

#include "engine/StampGeometry.h"

class MPartImage;

struct SampledFrame {
    // Frame columns minU + first .. minU + first + count - 1 of one frame row.
    struct Run {
        std::int64_t first = 0;
        std::int64_t count = 0;
    };

    std::vector<Run> rows;  // frame rows minV, minV + 1, ...
    // The runs' samples one after another, packed 0xAARRGGBB; alpha 0 leaves the target as it is.
    std::vector<std::uint32_t> samples;

    std::size_t Bytes() const
    {
        return rows.size() * sizeof(Run) + samples.size() * sizeof(std::uint32_t);
    }
};

// Samples `part` (complete: pixels, and a mask of width x height bytes) through `geometry`.
void SampleFrame(const MPartImage& part, const StampGeometry& geometry, SampledFrame& frame);
