/*
 * Sizes the tree's four part slots and passes their images to the library loader, whose result is
 * returned.
 */
#include "canvas/TreeParts.h"

#include "parts/PartLibrary.h"

int LoadPartsFromInfo(MTree& tree, CommandTarget* window, const std::array<int, 4>& counts,
                      const std::string& programFolder, const std::array<std::string, 4>& infoPaths)
{
    // Index i of `counts` and `infoPaths` belongs to Hana, Tsubomi, Happa and Eda, in that order.
    constexpr PartSlot kSlots[4] = {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa,
                                    PartSlot::Eda};
    std::array<MPartImage*, 4> parts{};
    for (int i = 0; i < 4; ++i) {
        tree.AllocPartSlot(kSlots[i], counts[i]);
        parts[i] = tree.SlotImage(kSlots[i]);
    }
    return LoadPartImagesFromInfo(window, programFolder, infoPaths, parts);
}
