/*
 * Lookups scan the kept entries in order, testing the stored hash and the tag before comparing all
 * bytes. Keeping a result drops entries from the front until the new entry's bytes fit.
 */
#include "imaging/ByteMemo.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

namespace {

std::size_t HashOf(std::span<const std::uint8_t> input)
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
}

}  // namespace

const ByteMemo::Result* ByteMemo::Find(std::span<const std::uint8_t> input, std::int64_t tag) const
{
    const std::size_t hash = HashOf(input);
    for (const Entry& entry : entries_) {
        if (entry.hash == hash && entry.tag == tag &&
            std::equal(entry.input.begin(), entry.input.end(), input.begin(), input.end())) {
            return &entry.result;
        }
    }
    return nullptr;
}

void ByteMemo::Keep(std::span<const std::uint8_t> input, std::int64_t tag, Result result)
{
    // Only the input and result bytes count toward the capacity; the hash, the tag and the number
    // do not.
    const std::size_t size = input.size() + result.bytes.size();
    if (size > capacity_) {
        return;
    }
    // Since size is at most capacity_, the loop ends at the latest with the deque empty and kept_
    // at 0. For example, with capacity 100, 90 bytes kept and size 30, it pops entries until at
    // most 70 bytes remain.
    while (kept_ + size > capacity_) {
        const Entry& oldest = entries_.front();
        kept_ -= oldest.input.size() + oldest.result.bytes.size();
        entries_.pop_front();
    }
    entries_.push_back(Entry{HashOf(input), tag,
                             std::vector<std::uint8_t>(input.begin(), input.end()),
                             std::move(result)});
    kept_ += size;
}
