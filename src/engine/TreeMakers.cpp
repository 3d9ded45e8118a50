#include "engine/TreeMakers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Arithmetic32.h"
#include "engine/GrowTree.h"
#include "engine/MTree.h"
#include "imaging/Diagnostics.h"
#include "imaging/GaussPick.h"
#include "imaging/Random.h"

namespace {

// "オキナワマツバボタン" in CP932, the encoding tree names are kept in.
constexpr char kDefaultTreeName[] =
    "\x83\x49\x83\x4c\x83\x69\x83\x8f\x83\x7d\x83\x63\x83\x6f\x83\x7b\x83\x5e\x83\x93";

enum class Row { Branch, FourLeaves, Flower, Loop };

struct DefaultRow {
    Row kind;
    int angle;
    int length;
    int parent;
    int extra;  // branchParam, partAngle of the flower, or loopStart
};

// The built-in program. Each FourLeaves row is four leaves at the end of its parent branch,
// turned 45, -45, 115 and -115 degrees from the branch.
constexpr DefaultRow kDefaultProgram[] = {
    {Row::Branch, 0, 0, 0, 2},       // 0
    {Row::Branch, 25, 15, 0, 2},     // 1
    {Row::Branch, -25, 15, 0, 2},    // 2
    {Row::FourLeaves, 0, 0, 1, 0},   // 3-6
    {Row::Branch, 25, 13, 1, 5},     // 7
    {Row::FourLeaves, 0, 0, 2, 0},   // 8-11
    {Row::Branch, -25, 13, 2, 5},    // 12
    {Row::FourLeaves, 0, 0, 7, 0},   // 13-16
    {Row::Branch, 25, 13, 7, 5},     // 17
    {Row::FourLeaves, 0, 0, 12, 0},  // 18-21
    {Row::Branch, -25, 13, 12, 5},   // 22
    {Row::FourLeaves, 0, 0, 17, 0},  // 23-26
    {Row::Branch, 25, 13, 17, 5},    // 27
    {Row::FourLeaves, 0, 0, 22, 0},  // 28-31
    {Row::Loop, -25, 15, 22, 2},     // 32
    {Row::FourLeaves, 0, 0, 27, 0},  // 33-36
    {Row::Branch, 25, 13, 27, 5},    // 37
    {Row::FourLeaves, 0, 0, 37, 0},  // 38-41
    {Row::Branch, 25, 13, 37, 6},    // 42
    {Row::FourLeaves, 0, 0, 42, 0},  // 43-46
    {Row::Flower, 10, 10, 42, 0},    // 47
    {Row::Loop, 25, 45, 42, 0},      // 48
};

constexpr int kLeafAngles[] = {45, -45, 115, -115};

bool IsIndexOf(const std::vector<MGrowItem>& items, std::int64_t index)
{
    return index >= 0 && index < static_cast<std::int64_t>(items.size());
}

// Copies the subtree below item `root` of `items` into `child`, whose item 0 stands for the root,
// level by level: every item whose parent is a copied branch is appended with its parent
// renumbered, and copies of loop items restart the loop tree from its root. Each branch enters the
// frontier once, so a program whose parents form a cycle cannot make the copy run on.
void CopySubtree(MTree& child, const std::vector<MGrowItem>& items, std::uint32_t root)
{
    std::vector<bool> queued(items.size(), false);
    queued[root] = true;
    std::vector<std::pair<std::uint32_t, std::int32_t>> frontier{{root, 0}};
    while (!frontier.empty()) {
        std::vector<std::pair<std::uint32_t, std::int32_t>> next;
        for (const auto& [oldIndex, newIndex] : frontier) {
            for (std::uint32_t i = 1; i < items.size(); ++i) {
                if (items[i].parent != static_cast<std::int64_t>(oldIndex)) {
                    continue;
                }
                MGrowItem copy = items[i];
                copy.parent = newIndex;
                if (copy.op == OpLoop) {
                    copy.loopStart = 0;
                }
                child.AppendItem(copy);
                if (copy.op == OpBranch && !queued[i]) {
                    queued[i] = true;
                    next.emplace_back(i, static_cast<std::int32_t>(child.itemCount() - 1));
                }
            }
        }
        frontier = std::move(next);
    }
}

}  // namespace

int BuildDefaultTree(MTree& tree, std::int32_t startX, std::int32_t startY, std::int32_t heading)
{
    tree.InitNewTree(kDefaultTreeName, 0, 0, startX, startY, heading);
    for (const DefaultRow& row : kDefaultProgram) {
        switch (row.kind) {
            case Row::Branch:
                tree.AddBranchItem(row.angle, row.length, row.parent, row.extra);
                break;
            case Row::FourLeaves:
                for (const int partAngle : kLeafAngles) {
                    tree.AddLeafItem(row.angle, row.length, row.parent, 0, partAngle);
                }
                break;
            case Row::Flower:
                tree.AddFlowerItem(row.angle, row.length, row.parent, 0, row.extra);
                break;
            case Row::Loop:
                tree.AddLoopItem(row.angle, row.length, row.parent, row.extra);
                break;
        }
    }
    return 0;
}

int MakeLoopTree(MTree& child, const MTree& parent, const SpawnRecord& spawn, int j)
{
    if (j < 0 || j >= SpawnRecord::kMaxPoints) {
        return -1;
    }
    // The parent may be the child itself: keep its program before the child is cleared.
    const std::vector<MGrowItem> items = parent.items;
    const int heading = NextRandom() % 360;
    child.InitTreeFrom(parent.name, parent.Type, parent.HeniFlag, spawn.x[j], spawn.y[j], heading,
                       parent.Inherited(), parent.Eda);
    // A loopStart outside the program names no item: it counts as an all-zero item (reported as
    // op 0) and the loop tree is its root alone.
    const std::int32_t r = spawn.loopStart[j];
    const bool known = IsIndexOf(items, r);
    const MGrowItem root = known ? items[r] : MGrowItem{};
    if (root.op != OpBranch) {
        ShowValue(root.op);
    }
    child.AddBranchItem(root.angle, root.length, root.parent, root.branchParam);
    if (known) {
        CopySubtree(child, items, static_cast<std::uint32_t>(r));
    }
    return 0;
}

int MakeSpreadTree(MTree& child, const MTree& parent, std::int32_t W, std::int32_t H)
{
    const std::vector<MGrowItem> items = parent.items;
    std::int64_t dx = GaussPick(parent.StepOfPosition, parent.StepVariance, W);
    std::int64_t dy = GaussPick(parent.StepOfPosition, parent.StepVariance, H);
    int heading = NextRandom() % 360;
    if (NextRandom() % 2 == 1) {
        dx = -dx;
    }
    if (NextRandom() % 2 == 1) {
        dy = -dy;
    }
    // Without a canvas (W or H not above 0) there is nothing to wrap into.
    std::int64_t x = std::int64_t{parent.startX} + dx;
    std::int64_t y = std::int64_t{parent.startY} + dy;
    x = W > 0 ? Mod(x, W) : x;
    y = H > 0 ? Mod(y, H) : y;
    if (parent.Type == MTree::kTypeGrounded) {
        heading = 90;
        y = std::int64_t{H} - 1;
    }
    child.InitTreeFrom(parent.name, parent.Type, parent.HeniFlag, Wrap32(x), Wrap32(y), heading,
                       parent.Inherited(), parent.Eda);
    if (items.empty()) {
        return 0;
    }
    child.AddBranchItem(0, items[0].length, items[0].parent, items[0].branchParam);
    for (std::size_t i = 1; i < items.size(); ++i) {
        MGrowItem copy = items[i];
        if (copy.length > 0) {
            const int sign = NextRandom() % 2 == 1 ? 1 : -1;
            // A variety of 0 or less allows no change: no draw is made for it.
            const int r = child.BuhinLenVariety > 0 ? NextRandom() % child.BuhinLenVariety : 0;
            copy.length = std::max(Wrap32(std::int64_t{copy.length} + sign * r), 1);
        }
        child.AppendItem(copy);
    }
    return 0;
}
