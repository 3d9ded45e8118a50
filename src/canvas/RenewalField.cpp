#include "canvas/RenewalField.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 4> kTag = {'R', 'N', 'W', 'L'};
constexpr std::size_t kHalfLifeAt = kTag.size();
constexpr std::size_t kZerosFrom = kHalfLifeAt + 4;

}  // namespace

std::int32_t RenewalField::HalfLife() const
{
    if (!std::equal(kTag.begin(), kTag.end(), bytes.begin()) ||
        std::any_of(bytes.begin() + kZerosFrom, bytes.end(),
                    [](std::uint8_t b) { return b != 0; })) {
        return 0;
    }
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[kHalfLifeAt]) |
                              static_cast<std::uint32_t>(bytes[kHalfLifeAt + 1]) << 8 |
                              static_cast<std::uint32_t>(bytes[kHalfLifeAt + 2]) << 16 |
                              static_cast<std::uint32_t>(bytes[kHalfLifeAt + 3]) << 24;
    const auto days = static_cast<std::int32_t>(raw);
    return days >= 1 && days <= kLongestHalfLife ? days : 0;
}

void RenewalField::SetHalfLife(std::int32_t days)
{
    bytes.fill(0);
    if (days <= 0) {
        return;
    }
    const auto raw = static_cast<std::uint32_t>(std::min(days, kLongestHalfLife));
    std::copy(kTag.begin(), kTag.end(), bytes.begin());
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[kHalfLifeAt + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    }
}
