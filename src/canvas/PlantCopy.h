#pragma once
// Planting on the canvas at a chosen point (a click in the map view, the headless plant command):
// a copy of a tree, normally the current tree (slot 0), takes the lowest free slot other than 0
// and starts growing there with the next tick. The canvas, its trees and the source tree belong to
// the caller.
#include <cstdint>

class CommandTarget;
class MCanvas;
class MTree;

// Results besides the slot planted (1..99).
constexpr int kPlantNoCanvas = -1;       // the tree layer is empty: nothing to plant on
constexpr int kPlantNoFreeSlot = -2;     // every slot but 0 is live; the message has been shown
constexpr int kPlantNoCurrentTree = -3;  // the source holds no program; the message has been shown

// The point is brought into the canvas by mathematical modulo; a grounded tree (Type 1) is planted
// on the bottom row of that column. The copy is started as PlantTree starts a tree (status 1; a
// heading is drawn for a free tree) and the live-tree count grows by one. Messages are owned by
// `window`. Nothing changes (and nothing is drawn from the generator) when the result is negative.
int PlantTreeCopy(CommandTarget* window, MCanvas& canvas, const MTree& source, std::int32_t x,
                  std::int32_t y);
// The same with the current tree, slot 0, as the source.
int PlantCopyOfCurrentTree(CommandTarget* window, MCanvas& canvas, std::int32_t x, std::int32_t y);
