/*
 * Holds the one generator state that SeedRandom sets, NextRandom advances and RandomState reads.
 */
#include "imaging/Random.h"

namespace {
std::uint32_t gState = 1;
}

void SeedRandom(std::uint32_t seed)
{
    gState = seed;
}

int NextRandom()
{
    gState = gState * 214013u + 2531011u;
    return static_cast<int>((gState >> 16) & 0x7FFF);
}

std::uint32_t RandomState()
{
    return gState;
}
