#pragma once
// Filling a tree's four part slots from the part-image library, as a new default tree needs.
#include <array>
#include <string>

#include "engine/MTree.h"

class CommandTarget;

// Gives each slot (flower, bud, leaf, branch) `counts[i]` fresh part images and fills the first
// from the slot's image-info file (relative to the program folder). A slot with a count of 0 or
// less holds no image and reads nothing. The current directory ends as the library folder
// "imga". Result 0.
int LoadPartsFromInfo(MTree& tree, CommandTarget* window, const std::array<int, 4>& counts,
                      const std::string& programFolder,
                      const std::array<std::string, 4>& infoPaths);
