#include "canvas/MCanvas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "imaging/ChangedRows.h"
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

// One composed byte: background * mask / 255 (truncated) plus the tree byte, clamped to 255.
// Drawing keeps tree + mask within 255; the clamp guards planes from elsewhere. For every
// product v of two bytes, (v + 1 + (v >> 8)) >> 8 equals v / 255, and the sums stay in 16 bits.
inline std::uint8_t ComposeByte(std::uint16_t back, std::uint16_t mask, std::uint16_t tree)
{
    const auto product = static_cast<std::uint16_t>(back * mask);
    const auto sum = static_cast<std::uint16_t>(((product + 1 + (product >> 8)) >> 8) + tree);
    return static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
}

// Pixels composed per chunk of a row. A chunk whose mask is all 255 (open background) or all 0
// (fully covered) needs no mask per channel; any other chunk first spreads its mask bytes to one
// per channel, so that the blend runs over plain byte arrays the compiler turns into vector code.
constexpr int kChunkPixels = 64;

enum class ChunkMask { Open, Covered, Mixed };

ChunkMask ClassifyChunk(const std::uint8_t* mask)
{
    std::uint64_t all = ~std::uint64_t{0};
    std::uint64_t any = 0;
    for (int i = 0; i < kChunkPixels; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, mask + i, sizeof word);
        all &= word;
        any |= word;
    }
    return all == ~std::uint64_t{0} ? ChunkMask::Open
           : any == 0               ? ChunkMask::Covered
                                    : ChunkMask::Mixed;
}

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// Writes 16 mask bytes as 48, each three times (one per channel of its pixel): three fixed byte
// shuffles, which processors with byte shuffles do in one instruction each.
[[gnu::always_inline]] inline void SpreadSixteen(const std::uint8_t* mask, std::uint8_t* to)
{
    Bytes16 m;
    std::memcpy(&m, mask, sizeof m);
    const Bytes16 low =
        __builtin_shufflevector(m, m, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const Bytes16 middle =
        __builtin_shufflevector(m, m, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const Bytes16 high = __builtin_shufflevector(m, m, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14,
                                                 14, 14, 15, 15, 15);
    std::memcpy(to, &low, sizeof low);
    std::memcpy(to + 16, &middle, sizeof middle);
    std::memcpy(to + 32, &high, sizeof high);
}

// Composes `pixels` pixels (three bytes each, one mask byte each) of one row. Built twice, for
// processors with 32-byte vectors and for the rest; the loader picks the one the processor runs.
[[gnu::target_clones("avx2", "default")]] void ComposeRow(const std::uint8_t* __restrict back,
                                                          const std::uint8_t* __restrict tree,
                                                          const std::uint8_t* __restrict mask,
                                                          std::uint8_t* __restrict to,
                                                          std::int32_t pixels)
{
    constexpr int kChunkBytes = 3 * kChunkPixels;
    std::array<std::uint8_t, kChunkBytes> spread{};
    std::int32_t x = 0;
    for (; x + kChunkPixels <= pixels; x += kChunkPixels) {
        const std::int64_t first = static_cast<std::int64_t>(x) * 3;
        const std::uint8_t* b = back + first;
        const std::uint8_t* t = tree + first;
        std::uint8_t* o = to + first;
        switch (ClassifyChunk(mask + x)) {
            case ChunkMask::Open:  // background * 255 / 255 is the background byte
                for (int i = 0; i < kChunkBytes; ++i) {
                    const auto sum = static_cast<std::uint16_t>(b[i] + t[i]);
                    o[i] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
                }
                break;
            case ChunkMask::Covered:  // nothing of the background, and the tree byte fits
                std::memcpy(o, t, kChunkBytes);
                break;
            case ChunkMask::Mixed:
                for (int p = 0; p < kChunkPixels; p += 16) {
                    SpreadSixteen(mask + x + p, spread.data() + 3 * p);
                }
                for (int i = 0; i < kChunkBytes; ++i) {
                    o[i] = ComposeByte(b[i], spread[i], t[i]);
                }
                break;
        }
    }
    for (; x < pixels; ++x) {
        for (std::int64_t c = static_cast<std::int64_t>(x) * 3; c < x * std::int64_t{3} + 3; ++c) {
            to[c] = ComposeByte(back[c], mask[x], tree[c]);
        }
    }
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

// One row of `pixels` pixels of a 0x00BBGGRR colour, in the planes' blue, green, red order.
std::vector<std::uint8_t> SolidRow(std::uint32_t colour, std::int32_t pixels)
{
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(colour >> 16),
                                 static_cast<std::uint8_t>(colour >> 8),
                                 static_cast<std::uint8_t>(colour)};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(std::max(pixels, 0)) * 3);
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = bgr[i % 3];
    }
    return row;
}

void FillSolid(MImage& layer, std::uint32_t colour)
{
    const std::vector<std::uint8_t> solid = SolidRow(colour, layer.width);
    for (std::int32_t row = 0; row < layer.height; ++row) {
        std::copy(solid.begin(), solid.end(),
                  layer.pixels.begin() + static_cast<std::int64_t>(row) * layer.stride);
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

// True when `image` already has the size, stride and storage of a w x h picture.
bool IsSizedFor(const MImage& image, std::int32_t w, std::int32_t h)
{
    return image.width == w && image.height == h && image.stride == MImage::StrideFor(w) &&
           image.pixels.length == static_cast<std::int64_t>(h) * image.stride;
}

// A process-wide count, so that no two fillings of any canvases' planes share a stamp.
std::uint64_t NextPlanesStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Composes single rows of one canvas into an output whose size agrees with its planes. A solid
// background is read from one row of its colour rather than from a plane. The output may be the
// background plane itself (an export that needs the background no more and no second
// picture-sized buffer): each row is then composed aside and put in its place.
class CanvasRowComposer {
public:
    CanvasRowComposer(const MCanvas& canvas, MImage& out)
        : canvas_(canvas),
          out_(out),
          rowBytes_(static_cast<std::int64_t>(canvas.treeLayer.width) * 3),
          fromColour_(canvas.backgroundImageFlag != 1),
          solid_(canvas.backgroundImageFlag == 1
                     ? std::vector<std::uint8_t>{}
                     : SolidRow(canvas.backgroundColour, canvas.treeLayer.width)),
          aside_(canvas.backgroundImageFlag == 1 && &out == &canvas.backgroundLayer
                     ? static_cast<std::size_t>(rowBytes_)
                     : 0)
    {
    }

    // Composes memory row `row` (counted from the bottom) and zeros its fill.
    void Compose(std::int32_t row)
    {
        const std::int64_t rowStart = static_cast<std::int64_t>(row) * out_.stride;
        std::uint8_t* to = out_.pixels.begin() + rowStart;
        const std::uint8_t* back =
            fromColour_ ? solid_.data() : canvas_.backgroundLayer.pixels.begin() + rowStart;
        std::uint8_t* composed = aside_.empty() ? to : aside_.data();
        ComposeRow(
            back, canvas_.treeLayer.pixels.begin() + rowStart,
            canvas_.coverMask.begin() + static_cast<std::int64_t>(row) * canvas_.treeLayer.width,
            composed, canvas_.treeLayer.width);
        if (!aside_.empty()) {
            std::memcpy(to, aside_.data(), aside_.size());
        }
        std::fill(to + rowBytes_, to + out_.stride, std::uint8_t{0});
    }

private:
    const MCanvas& canvas_;
    MImage& out_;
    std::int64_t rowBytes_;
    bool fromColour_;                  // a solid background: read from `solid_`, not its plane
    std::vector<std::uint8_t> solid_;  // one row of the solid colour
    std::vector<std::uint8_t> aside_;  // the row composed over the background plane
};

}  // namespace

void MCanvas::FillBackground(std::int32_t w, std::int32_t h, std::uint8_t imageFlag,
                             const MImage& source, BackgroundPlane plane)
{
    // A picture without pixels cannot be tiled (the tiling divides by its size): the background
    // is then the solid colour, and the flag says so.
    backgroundImageFlag = imageFlag == 1 && !HasPixels(source) ? 0 : imageFlag;
    if (backgroundImageFlag == 1) {
        backgroundImagePath = source.path;
    }
    planesStamp = NextPlanesStamp();
    if (plane == BackgroundPlane::Skip || (backgroundImageFlag != 1 && !planeForSolidColour)) {
        backgroundLayer = MImage{};
        return;
    }
    backgroundLayer.SetSizeFilled(w, h, 0);
    backgroundLayer.FillBmpHeaders();
    if (backgroundImageFlag == 1) {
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
    renewal = RenewalField();
    ClampPlaneSize(w, h);
    treeLayer.SetSizeFilled(w, h, 0);
    treeLayer.FillBmpHeaders();
    coverMask.AllocateFilled(w * h, 255);
    FillBackground(w, h, imageFlag, source, BackgroundPlane::Build);
    canvasExists = 1;
    savedUnderName = 0;
    SendCommand(window, kCommandWallpaper);
    return 0;
}

int MCanvas::RebuildBackground(CommandTarget* window, std::int32_t w, std::int32_t h,
                               std::uint32_t colour, std::uint8_t imageFlag, const MImage& source,
                               std::int32_t interval, BackgroundPlane plane)
{
    backgroundColour = colour;
    SetUpdateInterval(interval);
    // The three planes always share one size; the trees' size wins over a differing request.
    if (w != treeLayer.width || h != treeLayer.height) {
        w = treeLayer.width;
        h = treeLayer.height;
    }
    FillBackground(w, h, imageFlag, source, plane);
    SendCommand(window, kCommandWallpaper);
    return 0;
}

void MCanvas::SetUpdateInterval(std::int32_t interval)
{
    updateCountdown = updateInterval = interval;
}

int MCanvas::ComposeCanvas(MImage& out) const
{
    const std::int32_t w = treeLayer.width;
    const std::int32_t h = treeLayer.height;
    // Judged before `out` is touched, for `out` may be the background plane. Agreeing planes
    // include a background plane of exactly the output's size, which keeps its buffer.
    const bool agree = PlanesAgree();
    // An output of the right size keeps its buffer: every byte of it is written below.
    if (!IsSizedFor(out, w, h)) {
        out.SetSize(w, h);
    }
    out.FillBmpHeaders();
    if (!agree || !HasPixels(out)) {
        std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{0});
        return 0;
    }
    CanvasRowComposer composer(*this, out);
    for (std::int32_t row = 0; row < h; ++row) {
        composer.Compose(row);
    }
    return 0;
}

int MCanvas::ComposeChangedRows(MImage& out, const ChangedRows& changed) const
{
    const std::int32_t h = treeLayer.height;
    if (!PlanesAgree() || !IsSizedFor(out, treeLayer.width, h) || changed.Height() != h) {
        return ComposeCanvas(out);
    }
    CanvasRowComposer composer(*this, out);
    for (std::int32_t screenRow = 0; screenRow < h; ++screenRow) {
        if (changed.IsMarked(screenRow)) {
            composer.Compose(h - 1 - screenRow);  // memory rows count from the bottom
        }
    }
    return 0;
}

bool MCanvas::PlanesAgree() const
{
    const std::int32_t w = treeLayer.width;
    const std::int32_t h = treeLayer.height;
    const bool treesAgree = HasPixels(treeLayer) && treeLayer.stride == MImage::StrideFor(w) &&
                            coverMask.length >= static_cast<std::int64_t>(w) * h;
    // A solid background is made from the colour; a picture needs its plane.
    return treesAgree && (backgroundImageFlag != 1 || IsSizedFor(backgroundLayer, w, h));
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
