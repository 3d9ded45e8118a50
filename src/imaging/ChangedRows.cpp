/*
 * Keeps one flag byte per row. A wrapped mark is split into at most two plain ranges, and with a
 * handler set each row is marked singly so the handler sees only newly marked rows.
 */
#include "imaging/ChangedRows.h"

#include <algorithm>
#include <utility>

void ChangedRows::Reset(std::int32_t height)
{
    rows_.assign(static_cast<std::size_t>(std::max<std::int32_t>(height, 0)), 0);
}

void ChangedRows::MarkWrapped(std::int64_t first, std::int64_t count)
{
    const auto height = static_cast<std::int64_t>(rows_.size());
    if (height == 0 || count <= 0) {
        return;
    }
    // Once count reaches the height, every row is covered, so no split is needed.
    if (count >= height) {
        MarkRange(0, height);
        return;
    }
    // Brings any first into 0..height-1. With height 10, first -13 and count 5: start is 7, tail
    // is 3 (rows 7 to 9), and the second range is rows 0 and 1.
    const std::int64_t start = ((first % height) + height) % height;
    const std::int64_t tail = std::min(count, height - start);
    MarkRange(start, start + tail);
    MarkRange(0, count - tail);
}

void ChangedRows::MarkRange(std::int64_t first, std::int64_t end)
{
    if (!firstMark_) {
        std::fill(rows_.begin() + first, rows_.begin() + end, std::uint8_t{1});
        return;
    }
    for (std::int64_t row = first; row < end; ++row) {
        if (rows_[static_cast<std::size_t>(row)] == 0) {
            rows_[static_cast<std::size_t>(row)] = 1;
            firstMark_(static_cast<std::int32_t>(row));
        }
    }
}

bool ChangedRows::AnyIn(std::int32_t first, std::int32_t end) const
{
    const auto from = rows_.begin() + std::clamp<std::int64_t>(first, 0, Height());
    const auto to = rows_.begin() + std::clamp<std::int64_t>(end, 0, Height());
    // Clipping can leave `to` before `from`; the test keeps find off such a range.
    return from < to && std::find(from, to, std::uint8_t{1}) != to;
}

void ChangedRows::Clear()
{
    std::fill(rows_.begin(), rows_.end(), std::uint8_t{0});
}

void ChangedRows::OnFirstMark(std::function<void(std::int32_t row)> handler)
{
    firstMark_ = std::move(handler);
}
