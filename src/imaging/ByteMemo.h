#pragma once
// Results of a costly pure function of a byte string kept for the last distinct inputs, so that
// the same input met again (the trees of a canvas mostly share their part pictures) is not
// worked out again. An input is found by its hash and confirmed by comparing all its bytes; the
// oldest results make room when the kept bytes pass the capacity. A plain value; callers keep
// one per thread.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

class ByteMemo {
public:
    // What is kept for an input: a number and bytes.
    struct Result {
        std::int64_t number = 0;
        std::vector<std::uint8_t> bytes;
    };

    explicit ByteMemo(std::size_t capacityBytes) : capacity_(capacityBytes) {}

    // The result kept for `input` with `tag` (a further part of the key), or null.
    const Result* Find(std::span<const std::uint8_t> input, std::int64_t tag) const;
    // Keeps `result` for `input` with `tag`; one larger than the whole capacity is not kept.
    void Keep(std::span<const std::uint8_t> input, std::int64_t tag, Result result);

private:
    struct Entry {
        std::size_t hash = 0;
        std::int64_t tag = 0;
        std::vector<std::uint8_t> input;
        Result result;
    };

    std::size_t capacity_;
    std::size_t kept_ = 0;       // bytes of inputs and results kept
    std::deque<Entry> entries_;  // oldest first
};
