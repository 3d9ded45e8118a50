#include "desktop/widgets/PartComposition.h"

#include "engine/StampPart.h"
#include "imaging/MBytes.h"
#include "imaging/MImage.h"
#include "parts/MPartImage.h"

namespace {

// A black image of w x h with its headers, and a mask of the same pixels, all 255.
void PrepareWork(MImage& work, MBytes& mask, int w, int h)
{
    work.SetSizeFilled(w, h, 0);
    work.FillBmpHeaders();
    mask.AllocateFilled(w * h, 255);
}

// work += mask x source / 255 per channel, the source byte given per pixel and channel.
template <typename SourceByte>
void AddMasked(MImage& work, const MBytes& mask, SourceByte source)
{
    if (mask.length < work.width * work.height) {
        return;
    }
    for (int row = 0; row < work.height; ++row) {
        std::uint8_t* pixel = work.pixels.begin() + static_cast<std::int64_t>(row) * work.stride;
        const std::uint8_t* m = mask.begin() + static_cast<std::int64_t>(row) * work.width;
        for (int x = 0; x < work.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                pixel[3 * x + c] =
                    static_cast<std::uint8_t>(pixel[3 * x + c] + m[x] * source(row, x, c) / 255);
            }
        }
    }
}

}  // namespace

void ComposeOnColour(const MPartImage& part, MImage& work, std::uint32_t colour, StampChoice stamp)
{
    MBytes mask;
    PrepareWork(work, mask, part.image.width, part.image.height);
    if (stamp == StampChoice::Stamp) {
        StampPart(work, mask, part, part.rootX, part.rootY, 0, 90);
    }
    // Blue is the first byte of a pixel, red the third.
    const int bytes[3] = {static_cast<int>((colour >> 16) & 0xFF),
                          static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF)};
    AddMasked(work, mask, [&](int, int, int c) { return bytes[c]; });
}

void ComposeOnFrame(const MPartImage& part, const MImage& frame, MImage& work, StampChoice stamp)
{
    MBytes mask;
    PrepareWork(work, mask, frame.width, frame.height);
    if (stamp == StampChoice::Stamp) {
        StampPart(work, mask, part, part.rootX + (frame.width - part.image.width) / 2,
                  part.rootY + (frame.height - part.image.height) / 2, 0, 90);
    }
    if (frame.pixels.length < static_cast<std::int64_t>(frame.stride) * frame.height) {
        return;
    }
    AddMasked(work, mask, [&](int row, int x, int c) {
        return static_cast<int>(
            frame.pixels.begin()[static_cast<std::int64_t>(row) * frame.stride + 3 * x + c]);
    });
}
