/*
 * Shrinks a picture by box averaging. FitSize picks the output size, and Spans maps each output
 * column and row to a run of source columns or rows. ScaleToFit then sums each block's three bytes
 * per pixel and divides by the block's pixel count.
 */
#include "imaging/ScaleToFit.h"

#include <algorithm>
#include <vector>

#include "imaging/MImage.h"

namespace {

// Source columns (or rows) [first, last) averaged into output column (or row) i of n.
struct Span {
    std::int32_t first;
    std::int32_t last;
};

// Cuts 0..sourceSize into outSize runs that touch end to end. For example, source 10 and out 3
// give [0,3), [3,6) and [6,10).
std::vector<Span> Spans(std::int32_t sourceSize, std::int32_t outSize)
{
    std::vector<Span> spans(static_cast<std::size_t>(outSize));
    for (std::int32_t i = 0; i < outSize; ++i) {
        const auto first = static_cast<std::int32_t>(std::int64_t{i} * sourceSize / outSize);
        const auto last = static_cast<std::int32_t>(std::int64_t{i + 1} * sourceSize / outSize);
        // Each span keeps at least one source index, so no average divides by zero. When the sizes
        // are equal, each span is [i, i+1) and the result is an exact copy.
        spans[static_cast<std::size_t>(i)] = {first, std::max(last, first + 1)};
    }
    return spans;
}

}  // namespace

void FitSize(std::int32_t w, std::int32_t h, std::int32_t maxWidth, std::int32_t maxHeight,
             std::int32_t& fitWidth, std::int32_t& fitHeight)
{
    fitWidth = w;
    fitHeight = h;
    // Example: 800 x 600 into 400 x 400 gives 400 x 300.
    if (w > maxWidth) {
        fitWidth = maxWidth;
        fitHeight = static_cast<std::int32_t>(std::int64_t{h} * maxWidth / w);
    }
    // This step uses the original sides: 1000 x 2000 into 500 x 500 first gives 500 x 1000, then
    // 250 x 500.
    if (fitHeight > maxHeight) {
        fitHeight = maxHeight;
        fitWidth = static_cast<std::int32_t>(std::int64_t{w} * maxHeight / h);
    }
    // A thin picture can round to 0 (1000 x 1 into 10 x 10 gives a height of 0), so each side is
    // raised to 1.
    fitWidth = std::max(fitWidth, 1);
    fitHeight = std::max(fitHeight, 1);
}

int ScaleToFit(const MImage& source, std::int32_t maxWidth, std::int32_t maxHeight, MImage& out)
{
    if (source.width <= 0 || source.height <= 0 || maxWidth < 1 || maxHeight < 1) {
        return -1;
    }
    std::int32_t w = 0;
    std::int32_t h = 0;
    FitSize(source.width, source.height, maxWidth, maxHeight, w, h);
    // The output's rows are zero-filled first, so any row fill bytes stay zero.
    out.SetSizeFilled(w, h, 0);
    out.FillBmpHeaders();
    const std::vector<Span> columns = Spans(source.width, w);
    const std::vector<Span> rows = Spans(source.height, h);
    const std::uint8_t* in = source.pixels.begin();
    std::uint8_t* to = out.pixels.begin();
    for (std::int32_t y = 0; y < h; ++y) {
        const Span rowSpan = rows[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < w; ++x) {
            const Span columnSpan = columns[static_cast<std::size_t>(x)];
            std::uint64_t sum[3] = {0, 0, 0};
            for (std::int32_t sy = rowSpan.first; sy < rowSpan.last; ++sy) {
                const std::uint8_t* pixel = in + source.PixelOffset(columnSpan.first, sy);
                // Steps three bytes per pixel within one source row, starting at the span's first
                // column.
                for (std::int32_t sx = columnSpan.first; sx < columnSpan.last; ++sx, pixel += 3) {
                    sum[0] += pixel[0];
                    sum[1] += pixel[1];
                    sum[2] += pixel[2];
                }
            }
            const std::uint64_t count =
                static_cast<std::uint64_t>(rowSpan.last - rowSpan.first) *
                static_cast<std::uint64_t>(columnSpan.last - columnSpan.first);
            std::uint8_t* target = to + out.PixelOffset(x, y);
            for (int c = 0; c < 3; ++c) {
                // Rounded to the nearest value.
                target[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return 0;
}
