#pragma once
// A small drawing aid for growth programs: appends branch, leaf, flower and loop items to a tree
// and hands back the index of each new branch, so that a program reads like the plant it draws.
// The tree belongs to the caller.
#include <initializer_list>

class MTree;

class TreeSketch {
public:
    explicit TreeSketch(MTree& tree);

    // The root item (where the tree is planted); its index is 0.
    int Root(int angle);
    // A branch of `length` walker steps from the end of `parent`, heading `angle` degrees from
    // the tree's initial heading. Returns the new branch's index.
    int Branch(int parent, int angle, int length);
    // Leaves stamped one step beyond the end of `parent`, one per part angle.
    void Leaves(int parent, int angle, std::initializer_list<int> partAngles);
    void Flower(int parent, int angle, int length, int partAngle);
    // A loop point `length` steps from `parent`: a new tree may start there and grow the whole
    // program again.
    void Loop(int parent, int angle, int length);

private:
    int Last() const;

    MTree& tree_;
};
