/*
 * Appends growth-program items to the caller's tree through MTree's Add*Item calls, passing angle,
 * length, parent index and a fixed last value. Root clears the program, so it must come first;
 * Root and Branch return the new item's index.
 */
#include "TreeSketch.h"

#include "engine/MTree.h"

namespace {

// Values the growth program carries but does not read.
constexpr int kBranchParam = 2;
constexpr int kPartParam = 0;
// A loop tree grows the program from its root again.
constexpr int kLoopFromRoot = 0;

}  // namespace

TreeSketch::TreeSketch(MTree& tree) : tree_(tree)
{
}

int TreeSketch::Last() const
{
    // Index of the newest item; -1 on an empty program.
    return static_cast<int>(tree_.itemCount()) - 1;
}

int TreeSketch::Root(int angle)
{
    tree_.ClearProgram();
    tree_.AddBranchItem(angle, 0, 0, kBranchParam);
    return Last();
}

int TreeSketch::Branch(int parent, int angle, int length)
{
    tree_.AddBranchItem(angle, length, parent, kBranchParam);
    return Last();
}

void TreeSketch::Leaves(int parent, int angle, std::initializer_list<int> partAngles)
{
    for (const int partAngle : partAngles) {
        // One leaf item of length 0 per part angle; an empty list adds nothing.
        tree_.AddLeafItem(angle, 0, parent, kPartParam, partAngle);
    }
}

void TreeSketch::Flower(int parent, int angle, int length, int partAngle)
{
    tree_.AddFlowerItem(angle, length, parent, kPartParam, partAngle);
}

void TreeSketch::Loop(int parent, int angle, int length)
{
    tree_.AddLoopItem(angle, length, parent, kLoopFromRoot);
}
