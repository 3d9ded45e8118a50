#pragma once
// One item of a tree's growth program: ten 32-bit ints, which is also its form in the tree file.
// Which fields an item uses depends on its op; the rest stay 0.
#include <cstdint>

enum GrowOp : std::int32_t {
    OpBranch = 100,
    OpFlower = 101,
    OpLeaf = 102,
    OpLoop = 103,
};

struct MGrowItem {
    std::int32_t op = 0;
    std::int32_t angle = 0;        // heading offset in degrees from the tree's start heading
    std::int32_t length = 0;       // walker steps from the item's start until it fires
    std::int32_t parent = 0;       // branch item whose end point this item starts from
    std::int32_t branchParam = 0;  // branch items: carried along, growth does not read it
    std::int32_t partParam = 0;    // flower and leaf items: carried along
    std::int32_t partAngle = 0;    // flower and leaf items: stamp angle; negative mirrors the part
    std::int32_t loopStart = 0;    // loop items: branch item where a loop tree's program starts
    std::int32_t endX = 0;         // walker position recorded when the item fired
    std::int32_t endY = 0;
};

// The tree file stores items as ten consecutive little-endian ints with no padding.
static_assert(sizeof(MGrowItem) == 40);
