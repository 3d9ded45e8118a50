/*
 * Checks the seeded linear congruential generator and GaussPick, which draws from it. SeedRandom
 * sets a shared state, NextRandom advances it and RandomState reads it, so each test seeds before
 * it draws.
 */
#include "imaging/Random.h"

#include <gtest/gtest.h>

#include <set>

#include "imaging/GaussPick.h"
#include "support/TestPlatform.h"

TEST(RandomTest, FollowsTheLinearCongruentialSequence)
{
    SeedRandom(1);
    // state 1 -> 2745024 -> bits 16..30 = 41; the classic sequence of this generator.
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
    EXPECT_EQ(NextRandom(), 6334);
    // Seed 0 is valid and starts its own sequence.
    SeedRandom(0);
    EXPECT_EQ(NextRandom(), 38);
}

class GaussPickTest : public TestPlatform {};

TEST_F(GaussPickTest, InvalidArgumentsShowTwoBoxesAndFail)
{
    // Bad arguments show two message boxes, with the values in their text, and return -1; a count
    // of 0 also fails.
    EXPECT_EQ(GaussPick(-1, 4, 10), -1);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "value = -30");
    EXPECT_EQ(platform.messages[0].caption, "Display");
    EXPECT_EQ(platform.messages[1].text, "value = -1, 10");
    EXPECT_EQ(GaussPick(3, 4, 0), -1);
}

// `allowed` lists every result GaussPick may give for that centre, variance and count.
struct GaussRange {
    int centre, variance, count;
    std::set<int> allowed;
};

class GaussPickRangeTest : public TestPlatform, public ::testing::WithParamInterface<GaussRange> {};

TEST_P(GaussPickRangeTest, StaysInTheReachableLowerPart)
{
    const GaussRange& c = GetParam();
    // 3000 seeds, each checked with a single draw; a failure reports its seed.
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        SeedRandom(seed);
        EXPECT_TRUE(c.allowed.count(GaussPick(c.centre, c.variance, c.count))) << seed;
    }
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GaussPickRangeTest,
                         ::testing::Values(GaussRange{5, 4, 10, {0, 1, 2, 3, 4}},
                                           GaussRange{0, 10, 90, {0, 1, 2}},
                                           GaussRange{7, 0, 10, {7}}));

TEST_F(GaussPickTest, VarianceZeroStillDraws)
{
    SeedRandom(9);
    // Variance 0 still consumes exactly one generator step: the state afterwards matches seed 9
    // followed by one NextRandom.
    GaussPick(3, 0, 10);
    std::uint32_t after = RandomState();
    SeedRandom(9);
    NextRandom();
    EXPECT_EQ(RandomState(), after);
}
