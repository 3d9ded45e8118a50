#include "parts/MPartImage.h"

#include <algorithm>
#include <array>

#include "imaging/CompressedBlocks.h"
#include "parts/RecordFields.h"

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

int MPartImage::WritePartRecord(std::FILE* file) const
{
    std::array<std::int32_t, 12> values{};
    std::ranges::transform(Parameters(*this), values.begin(),
                           [](const std::int32_t* p) { return *p; });
    WriteZeros(file, 20);
    WriteInt32s(file, values);
    // An empty picture or mask is written as a bare block header, so the record stays readable.
    WriteImageBlock(image, file);
    WritePlaneBlock(mask, file);
    return std::ferror(file) != 0 ? -1 : 0;
}

int MPartImage::ReadPartRecord(std::FILE* file)
{
    std::array<std::int32_t, 12> values{};
    if (!SkipBytes(file, 20) || !ReadInt32s(file, values)) {
        return -1;
    }
    const auto fields = Parameters(*this);
    for (std::size_t i = 0; i < values.size(); ++i) {
        *fields[i] = values[i];
    }
    // A damaged block fails in its own reader; the record goes on with the next field regardless.
    ReadImageBlock(image, file);
    ReadPlaneBlock(mask, file);
    return 0;
}
