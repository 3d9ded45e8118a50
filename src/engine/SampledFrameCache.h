#pragma once
// The frames this thread sampled lately, kept by the part's content and the turn: a tree stamps
// its few parts again and again at the same whole-degree turns, and sampling is most of a stamp.
#include "engine/SampledFrame.h"
#include "engine/StampGeometry.h"

class MPartImage;

// The frame of `part` (complete) turned by `geometry`, sampled now or earlier by this thread. A
// part is recognised by its pixels and mask, not by its address, so a part changed in place or a
// new part at an old address is sampled afresh. The reference is valid until the next call.
const SampledFrame& SampledFrameFor(const MPartImage& part, const StampGeometry& geometry);
