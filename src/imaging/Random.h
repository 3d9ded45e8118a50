#pragma once
// The program-wide random generator: state = state * 214013 + 2531011 (mod 2^32), each draw the
// bits 16..30 of the new state (0..32767). The state is 1 until first seeded. Every random choice
// of the tree engine draws from it, so the order of draws is part of the file-visible behaviour.
#include <cstdint>

void SeedRandom(std::uint32_t seed);
int NextRandom();
std::uint32_t RandomState();

// Makes something whose construction draws (a tree's walker builds its brush) and puts the
// generator back, for a value that a read fills in at once: the read then makes exactly the
// draws of what it reads.
template <typename Make>
auto WithoutDraws(Make make)
{
    const std::uint32_t state = RandomState();
    auto made = make();
    SeedRandom(state);
    return made;
}
