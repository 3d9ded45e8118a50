#include "canvas/MCanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/CommandTarget.h"
#include "platform/Platform.h"

namespace {

constexpr std::int32_t kLastElapsedHour = 98;

// True when the image holds all the rows its size promises (a size too large to allocate leaves
// the pixels empty).
bool HasPixels(const MImage& image)
{
    return image.width > 0 && image.height > 0 &&
           image.pixels.length >= static_cast<std::int64_t>(image.stride) * image.height;
}

// A size whose planes can be held; anything else becomes 0 x 0 (an empty canvas).
void ClampPlaneSize(std::int32_t& w, std::int32_t& h)
{
    const std::int64_t bytes = static_cast<std::int64_t>(MImage::StrideFor(w)) * h;
    if (w <= 0 || h <= 0 || bytes > std::numeric_limits<std::int32_t>::max()) {
        w = 0;
        h = 0;
    }
}

void FillSolid(MImage& layer, std::uint32_t colour)
{
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(colour >> 16),
                                 static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour)};
    for (std::int32_t row = 0; row < layer.height; ++row) {
        std::uint8_t* p = layer.pixels.begin() + static_cast<std::int64_t>(row) * layer.stride;
        for (std::int32_t x = 0; x < layer.width; ++x, p += 3) {
            std::copy(bgr, bgr + 3, p);
        }
    }
}

// Tiles the source from the top-left corner: canvas pixel (x, y) from the top shows source pixel
// (x mod width, y mod height) from the source's top.
void FillTiled(MImage& layer, const MImage& source)
{
    for (std::int32_t y = 0; y < layer.height; ++y) {
        const std::uint8_t* from = source.pixels.begin() + source.PixelOffset(0, y % source.height);
        std::uint8_t* to = layer.pixels.begin() + layer.PixelOffset(0, y);
        for (std::int32_t x = 0; x < layer.width; ++x) {
            std::copy_n(from + 3 * (x % source.width), 3, to + 3 * x);
        }
    }
}

}  // namespace

void MCanvas::FillBackground(std::int32_t w, std::int32_t h, std::uint8_t imageFlag,
                             const MImage& source)
{
    backgroundLayer.SetSizeFilled(w, h, 0);
    backgroundLayer.FillBmpHeaders();
    // A picture without pixels cannot be tiled (the tiling divides by its size): the background
    // is then the solid colour, and the flag says so.
    backgroundImageFlag = imageFlag == 1 && !HasPixels(source) ? 0 : imageFlag;
    if (backgroundImageFlag == 1) {
        backgroundImagePath = source.path;
        FillTiled(backgroundLayer, source);
    } else {
        FillSolid(backgroundLayer, backgroundColour);
    }
}

void MCanvas::ClearTreeSlots()
{
    for (MTree& tree : slots) {
        tree.status = 0;
        tree.programPos = 0;
    }
    treeCount = 0;
}

int MCanvas::CreateCanvas(CommandTarget* window, std::int32_t w, std::int32_t h,
                          std::uint32_t colour, std::uint8_t imageFlag, const MImage& source,
                          std::int32_t interval)
{
    ClearTreeSlots();
    updateCountdown = updateInterval = interval;
    lastDailyUpdate = Platform().clock->LocalNow();
    backgroundColour = colour;
    ClampPlaneSize(w, h);
    treeLayer.SetSizeFilled(w, h, 0);
    treeLayer.FillBmpHeaders();
    coverMask.AllocateFilled(w * h, 255);
    FillBackground(w, h, imageFlag, source);
    canvasExists = 1;
    savedUnderName = 0;
    SendCommand(window, kCommandWallpaper);
    return 0;
}

int MCanvas::RebuildBackground(CommandTarget* window, std::int32_t w, std::int32_t h,
                               std::uint32_t colour, std::uint8_t imageFlag, const MImage& source,
                               std::int32_t interval)
{
    backgroundColour = colour;
    updateCountdown = updateInterval = interval;
    // The three planes always share one size; the trees' size wins over a differing request.
    if (w != treeLayer.width || h != treeLayer.height) {
        w = treeLayer.width;
        h = treeLayer.height;
    }
    FillBackground(w, h, imageFlag, source);
    SendCommand(window, kCommandWallpaper);
    return 0;
}

int MCanvas::ComposeCanvas(MImage& out) const
{
    const std::int32_t w = backgroundLayer.width;
    const std::int32_t h = backgroundLayer.height;
    out.SetSizeFilled(w, h, 0);
    out.FillBmpHeaders();
    const bool planesAgree = HasPixels(backgroundLayer) && HasPixels(out) && treeLayer.width == w &&
                             treeLayer.height == h && HasPixels(treeLayer) &&
                             coverMask.length >= static_cast<std::int64_t>(w) * h;
    if (!planesAgree) {
        return 0;
    }
    for (std::int32_t row = 0; row < h; ++row) {
        const std::int64_t rowStart = static_cast<std::int64_t>(row) * out.stride;
        const std::uint8_t* back = backgroundLayer.pixels.begin() + rowStart;
        const std::uint8_t* tree = treeLayer.pixels.begin() + rowStart;
        const std::uint8_t* mask = coverMask.begin() + static_cast<std::int64_t>(row) * w;
        std::uint8_t* to = out.pixels.begin() + rowStart;
        for (std::int32_t x = 0; x < w; ++x) {
            const int coverage = mask[x];
            for (int c = 3 * x; c < 3 * x + 3; ++c) {
                // Drawing keeps tree + mask within 255; the clamp guards planes from elsewhere.
                const int value = back[c] * coverage / 255 + tree[c];
                to[c] = static_cast<std::uint8_t>(std::min(value, 255));
            }
        }
    }
    return 0;
}

int MCanvas::TickElapsedClock(CommandTarget* window)
{
    // The comparisons come before the increments so that any value read from a file counts on
    // without overflow.
    if (elapsedSeconds < 59) {
        ++elapsedSeconds;
        return 0;
    }
    elapsedSeconds = 0;
    elapsedMinutes = elapsedMinutes < 60 ? elapsedMinutes + 1 : 60;
    CheckUpdateSchedule(window);
    if (elapsedMinutes >= 60) {
        elapsedMinutes = 0;
        elapsedHours = elapsedHours >= kLastElapsedHour ? 0 : elapsedHours + 1;
    }
    return 0;
}

int MCanvas::CheckUpdateSchedule(CommandTarget* window)
{
    if (updateInterval > 0) {
        updateCountdown = std::max(updateCountdown, 1) - 1;
        if (updateCountdown == 0) {
            SendCommand(window, kCommandIntervalUpdate);
            updateCountdown = updateInterval;
        }
        return 0;
    }
    const LocalTime now = Platform().clock->LocalNow();
    if (now.day != lastDailyUpdate.day) {
        SendCommand(window, kCommandDailyUpdate);
        lastDailyUpdate = now;
    }
    return 0;
}

int MCanvas::SetTreeCount(std::int32_t n)
{
    treeCount = n;
    return 0;
}

int MCanvas::IncrementTreeCount()
{
    ++treeCount;
    return 0;
}

int MCanvas::DecrementTreeCount()
{
    --treeCount;
    return 0;
}
