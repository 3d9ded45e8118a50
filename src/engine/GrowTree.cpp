#include "engine/GrowTree.h"

#include <algorithm>

#include "engine/Arithmetic32.h"
#include "engine/MTree.h"
#include "engine/StampPart.h"
#include "imaging/ChangedRows.h"
#include "imaging/Diagnostics.h"

namespace {

// A fourth loop point in one call has no room in the spawn record; it is reported and dropped.
constexpr int kTooManyLoopPoints = -20;

bool IsItemIndex(const MTree& tree, std::int64_t index)
{
    return index >= 0 && index < static_cast<std::int64_t>(tree.itemCount());
}

// Moves the walker to the start of item p (p >= 1): the end point of its parent, or where the
// walker stands when the parent is not an item of the program. The heading turns by the change
// of the item angle from the previous item in program order, and is brought back once into range.
void BeginItem(MTree& tree, std::uint32_t p)
{
    const MGrowItem& item = tree.items[p];
    if (IsItemIndex(tree, item.parent)) {
        tree.Eda.x = tree.items[item.parent].endX;
        tree.Eda.y = tree.items[item.parent].endY;
    }
    tree.Eda.stepCount = 0;
    std::int32_t heading =
        Wrap32(std::int64_t{tree.Eda.direction} + item.angle - tree.items[p - 1].angle);
    if (heading < 0) {
        heading += 360;
    }
    if (heading >= 360) {
        heading -= 360;
    }
    tree.Eda.direction = heading;
}

void StampSlot(MTree& tree, PartSlot slot, MImage& treeLayer, MBytes& coverMask, int partAngle,
               ChangedRows* changed)
{
    // A slot without images has nothing to stamp (tree slots always hold one image each).
    if (const MPartImage* part = tree.SlotImage(slot)) {
        if (changed != nullptr) {
            const RowSpan rows = StampedRows(*part, tree.Eda.y, partAngle, tree.Eda.direction);
            changed->MarkWrapped(rows.first, rows.count);
        }
        StampPart(treeLayer, coverMask, *part, tree.Eda.x, tree.Eda.y, partAngle,
                  tree.Eda.direction);
    }
}

// Fires the current item (the walker has gone its length). An item of unknown op does not
// advance the program: the walker walks on and the item fires again at every step.
void FireItem(MTree& tree, MImage& treeLayer, MBytes& coverMask, SpawnRecord& spawn,
              int& loopPoints, ChangedRows* changed)
{
    MGrowItem& item = tree.items[tree.programPos];
    item.endX = tree.Eda.x;
    item.endY = tree.Eda.y;
    switch (item.op) {
        case OpBranch:
            break;
        case OpFlower:
            StampSlot(tree, PartSlot::Hana, treeLayer, coverMask, item.partAngle, changed);
            break;
        case OpLeaf:
            StampSlot(tree, PartSlot::Happa, treeLayer, coverMask, item.partAngle, changed);
            break;
        case OpLoop:
            if (loopPoints < SpawnRecord::kMaxPoints) {
                spawn.x[loopPoints] = tree.Eda.x;
                spawn.y[loopPoints] = tree.Eda.y;
                spawn.direction[loopPoints] = tree.Eda.direction;
                spawn.loopStart[loopPoints] = item.loopStart;
            }
            ++loopPoints;
            if (loopPoints > SpawnRecord::kMaxPoints) {
                ShowValue(kTooManyLoopPoints);
            }
            break;
        default:
            return;
    }
    ++tree.programPos;
    if (tree.programPos < tree.itemCount()) {
        BeginItem(tree, tree.programPos);
    }
}

// The rows a walker step draws on around the walker once it has moved, when its draw is due: its
// brush or its branch picture (whichever it paints with), centred on it. A step whose draw is not
// due changes nothing, and a picture read on first touch need not read those rows for it.
void MarkWalkerRows(const MWalker& walker, const MImage& branch, ChangedRows& changed)
{
    if (!walker.DrawIsDue()) {
        return;
    }
    const std::int32_t rows =
        walker.drawMode == MWalker::kBrushMode ? walker.brush.DrawnHeight() : branch.height;
    changed.MarkWrapped(static_cast<std::int64_t>(walker.y) - rows / 2, rows);
}

}  // namespace

int GrowTree(MTree& tree, MImage& treeLayer, MBytes& coverMask, int requested, SpawnRecord& spawn,
             ChangedRows* changed)
{
    spawn = SpawnRecord{};
    if (tree.programPos >= tree.itemCount()) {
        return kProgramEnded;
    }
    // A file may hold any speed; beyond what a tree can be given it would only make one call walk
    // for millions of steps.
    const std::int32_t speed = std::clamp(tree.GrowSpeed, 0, kMostGrowSpeed);
    int steps = Wrap32(std::int64_t{requested} * speed) / 100;
    if (steps <= 0) {
        steps = 1;
    }
    // A tree whose branch slot holds no image gives the walker an empty picture to stamp.
    static const MPartImage kNoBranchPart;
    const MPartImage* branch = tree.SlotImage(PartSlot::Eda);
    if (branch == nullptr) {
        branch = &kNoBranchPart;
    }
    int loopPoints = 0;
    for (int i = 0; i < steps; ++i) {
        if (tree.Eda.stepCount >= tree.items[tree.programPos].length) {
            FireItem(tree, treeLayer, coverMask, spawn, loopPoints, changed);
        }
        if (tree.programPos >= tree.itemCount()) {
            break;
        }
        // The rows are marked before the walker draws on them, so that a picture whose rows
        // are read on first touch has them ready.
        tree.Eda.TurnAndMove(treeLayer.width, treeLayer.height);
        if (changed != nullptr) {
            MarkWalkerRows(tree.Eda, branch->image, *changed);
        }
        tree.Eda.DrawWhenDue(treeLayer, coverMask, branch->image, branch->mask);
    }
    spawn.count = std::min(loopPoints, SpawnRecord::kMaxPoints);
    return tree.programPos >= tree.itemCount() ? kProgramEnded : 0;
}
