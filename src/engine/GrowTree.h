#pragma once
// The growth program interpreter: one call fires a tree's program items in order and steps its
// walker over the canvas planes (which the caller owns), reporting the loop points it passed.
#include <array>
#include <cstdint>

class ChangedRows;
class MBytes;
class MImage;
class MTree;

// What one GrowTree call reports: the walker's position and heading and the item's loopStart at
// each loop item fired in the call, in firing order (at most three are kept).
struct SpawnRecord {
    static constexpr int kMaxPoints = 3;
    std::int32_t count = 0;
    std::array<std::int32_t, kMaxPoints> x{};
    std::array<std::int32_t, kMaxPoints> y{};
    std::array<std::int32_t, kMaxPoints> direction{};
    std::array<std::int32_t, kMaxPoints> loopStart{};
};

constexpr int kProgramEnded = -100;

// The fastest growth a tree can be given (the tree dialog's range is 1 to this); a larger
// GrowSpeed, or a negative one, read from a file grows as this or 0.
constexpr std::int32_t kMostGrowSpeed = 1000;

// Runs at most max(1, requested * GrowSpeed / 100) walker steps (32-bit arithmetic, GrowSpeed
// clamped to 0..kMostGrowSpeed), firing each item once the walker has gone its length. spawn is
// cleared, then filled with the loop points fired in this call. Every row the call may draw on is
// marked in `changed` when one is given. Result 0 while the program runs, kProgramEnded once it has
// ended.
int GrowTree(MTree& tree, MImage& treeLayer, MBytes& coverMask, int requested, SpawnRecord& spawn,
             ChangedRows* changed = nullptr);
