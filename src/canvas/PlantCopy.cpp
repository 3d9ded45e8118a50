/*
 * Plants a copy of a tree on the canvas. It checks that there is a tree layer and a program, takes
 * the lowest free slot above slot 0, copies the source into it, wraps the point into the canvas,
 * starts the copy there and counts it live.
 */
#include "canvas/PlantCopy.h"

#include <optional>

#include "canvas/MCanvas.h"
#include "engine/Arithmetic32.h"
#include "platform/Platform.h"

namespace {

constexpr int kCurrentTree = 0;

// Slot 0 is skipped because it holds the current tree; status 0 marks a slot as free.
std::optional<int> LowestFreeSlotAfterCurrent(const MCanvas& canvas)
{
    for (int k = kCurrentTree + 1; k < MCanvas::kTreeSlots; ++k) {
        if (canvas.slots[k].status == 0) {
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace

int PlantTreeCopy(CommandTarget* window, MCanvas& canvas, const MTree& source, std::int32_t x,
                  std::int32_t y)
{
    const std::int32_t w = canvas.treeLayer.width;
    const std::int32_t h = canvas.treeLayer.height;
    if (w <= 0 || h <= 0) {
        return kPlantNoCanvas;
    }
    if (source.itemCount() == 0) {
        ShowMessage("植える樹がありません。樹を読み込んでください。", "エラー", window);
        return kPlantNoCurrentTree;
    }
    const std::optional<int> free = LowestFreeSlotAfterCurrent(canvas);
    if (!free) {
        ShowMessage("キャンバスの樹がいっぱいです。これ以上植えられません。", "エラー", window);
        return kPlantNoFreeSlot;
    }
    MTree& planted = canvas.slots[*free];
    planted.CopyFrom(source);
    // The checks above ensure w and h are positive, so the wrapping never divides by zero.
    const auto column = static_cast<std::int32_t>(Mod(x, w));
    const auto row = static_cast<std::int32_t>(Mod(y, h));
    // A grounded tree always sits on the bottom row, h - 1, whatever row was asked for.
    planted.PlantTree(column, planted.Type == MTree::kTypeGrounded ? h - 1 : row);
    canvas.IncrementTreeCount();
    return *free;
}

int PlantCopyOfCurrentTree(CommandTarget* window, MCanvas& canvas, std::int32_t x, std::int32_t y)
{
    return PlantTreeCopy(window, canvas, canvas.slots[kCurrentTree], x, y);
}
