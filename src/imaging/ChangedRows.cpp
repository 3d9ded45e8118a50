#include "imaging/ChangedRows.h"

#include <algorithm>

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
    if (count >= height) {
        std::fill(rows_.begin(), rows_.end(), std::uint8_t{1});
        return;
    }
    const std::int64_t start = ((first % height) + height) % height;
    const std::int64_t tail = std::min(count, height - start);
    std::fill_n(rows_.begin() + start, tail, std::uint8_t{1});
    std::fill_n(rows_.begin(), count - tail, std::uint8_t{1});
}

bool ChangedRows::AnyIn(std::int32_t first, std::int32_t end) const
{
    const auto from = rows_.begin() + std::clamp<std::int64_t>(first, 0, Height());
    const auto to = rows_.begin() + std::clamp<std::int64_t>(end, 0, Height());
    return from < to && std::find(from, to, std::uint8_t{1}) != to;
}

void ChangedRows::Clear()
{
    std::fill(rows_.begin(), rows_.end(), std::uint8_t{0});
}
