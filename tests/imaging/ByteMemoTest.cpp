#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/ByteMemo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

ByteMemo::Result ResultOf(std::int64_t number, std::size_t size)
{
    return {number, Bytes(size, static_cast<std::uint8_t>(number))};
}

}  // namespace

// A result is found for its own input and tag only: equal bytes under another tag, or another
// input of the same length, find nothing.
TEST(ByteMemoTest, ResultIsFoundForItsInputAndTagOnly)
{
    ByteMemo memo(1000);
    const Bytes input = {1, 2, 3, 4};
    memo.Keep(input, 7, ResultOf(42, 3));
    const ByteMemo::Result* found = memo.Find(input, 7);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->number, 42);
    EXPECT_EQ(found->bytes, Bytes(3, 42));
    EXPECT_EQ(memo.Find(input, 8), nullptr);
    EXPECT_EQ(memo.Find(Bytes{1, 2, 3, 5}, 7), nullptr);
    EXPECT_EQ(memo.Find(Bytes{1, 2, 3}, 7), nullptr);
}

// Inputs and results count against the capacity; the oldest go first, and a result that alone
// exceeds the capacity is not kept.
TEST(ByteMemoTest, OldestResultsMakeRoom)
{
    ByteMemo memo(100);
    const Bytes first(20, 1);
    const Bytes second(20, 2);
    const Bytes third(20, 3);
    memo.Keep(first, 0, ResultOf(1, 20));
    memo.Keep(second, 0, ResultOf(2, 20));
    EXPECT_NE(memo.Find(first, 0), nullptr);
    memo.Keep(third, 0, ResultOf(3, 20));
    EXPECT_EQ(memo.Find(first, 0), nullptr);
    EXPECT_NE(memo.Find(second, 0), nullptr);
    EXPECT_NE(memo.Find(third, 0), nullptr);
    memo.Keep(Bytes(60, 4), 0, ResultOf(4, 41));
    EXPECT_EQ(memo.Find(Bytes(60, 4), 0), nullptr);
    EXPECT_NE(memo.Find(third, 0), nullptr);
}
