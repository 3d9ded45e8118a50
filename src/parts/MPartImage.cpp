#include "parts/MPartImage.h"

#include <algorithm>
#include <array>

namespace {

// The twelve parameters travel as one block, in declaration order.
template <class Part>
auto Parameters(Part& p)
{
    return std::array{&p.alphaLevel, &p.rootX,        &p.rootY,       &p.bgR,
                      &p.bgG,        &p.bgB,          &p.brightShift, &p.hueShift,
                      &p.satShift,   &p.brightJitter, &p.hueJitter,   &p.satJitter};
}

}  // namespace

void MPartImage::CopyFrom(const MPartImage& other)
{
    if (&other == this) {
        return;
    }
    auto mine = Parameters(*this);
    const auto theirs = Parameters(other);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        *mine[i] = *theirs[i];
    }
    if (other.image.width > 0 && other.image.height > 0) {
        image.SetSizeFilled(other.image.width, other.image.height, 0);
        const std::int32_t n = std::min(image.pixels.length, other.image.pixels.length);
        std::copy_n(other.image.pixels.begin(), n, image.pixels.begin());
    }
    if (other.mask.length > 0) {
        mask.CopyFrom(other.mask);
    }
}

bool MPartImage::IsComplete() const
{
    return image.width > 0 && image.height > 0 &&
           image.pixels.length == static_cast<std::int64_t>(image.stride) * image.height &&
           mask.length == static_cast<std::int64_t>(image.width) * image.height;
}
