#pragma once
// How trees come into being: the built-in tree of a new canvas, and the loop and spread trees made
// from a parent. Each fills the MTree it is given, which belongs to a tree slot of the canvas; the
// caller chooses the slot (a free one, never the parent's) and sets its status.
#include <cstdint>

class MTree;
struct SpawnRecord;

// The built-in tree: fresh parameters and brush, and its 49-item program. Its part slots should
// already hold their images (the flower's shifts and jitters are cleared). Result 0.
int BuildDefaultTree(MTree& tree, std::int32_t startX, std::int32_t startY, std::int32_t heading);

// A tree growing from loop point j of the spawn record: a copy of the subtree of the parent's
// program below the loop point's loopStart item, with a random heading. Result 0; -1 (nothing
// made, no draw) when j is not 0, 1 or 2.
int MakeLoopTree(MTree& child, const MTree& parent, const SpawnRecord& spawn, int j);

// A copy of the whole parent tree planted at a Gaussian displacement from the parent's start on a
// W x H canvas, its item lengths jittered by up to BuhinLenVariety. Result 0.
int MakeSpreadTree(MTree& child, const MTree& parent, std::int32_t W, std::int32_t H);
