#pragma once
// The rows of a picture that drawing has changed since the last time someone looked, counted from
// the top (screen rows). Drawing code marks what it may touch (a superset is fine, a missed row is
// not); a writer that keeps compressed copies of unchanged rows asks which ones it must redo.
// A plain value owned by whoever tracks the picture.
#include <cstdint>
#include <functional>
#include <vector>

class ChangedRows {
public:
    // Tracks a picture of `height` rows, none changed.
    void Reset(std::int32_t height);
    std::int32_t Height() const { return static_cast<std::int32_t>(rows_.size()); }

    // Marks `count` rows from screen row `first`, wrapped around the picture's height the way the
    // drawing code wraps (any first, including negative ones).
    void MarkWrapped(std::int64_t first, std::int64_t count);
    // True when any row of [first, end) is marked (clipped to the picture).
    bool AnyIn(std::int32_t first, std::int32_t end) const;
    // True when screen row `row` (inside the picture) is marked.
    bool IsMarked(std::int32_t row) const { return rows_[static_cast<std::size_t>(row)] != 0; }
    void Clear();
    // Called with each row as it becomes marked, before the drawing that marks it: an owner whose
    // rows are read on first touch makes them present there. Kept across Reset and Clear.
    void OnFirstMark(std::function<void(std::int32_t row)> handler);

private:
    void MarkRange(std::int64_t first, std::int64_t end);

    std::vector<std::uint8_t> rows_;  // one byte per row, 1 = changed
    std::function<void(std::int32_t row)> firstMark_;
};
