#pragma once
// The part images of a new tree: the four image-info files of --parts (flower, bud, leaf,
// branch; relative to the program folder) or the library's default set.
#include <array>
#include <optional>
#include <string>

#include "Command.h"

class CommandTarget;
class MTree;

// The four paths; nothing after a usage error has been reported (then *exitCode is set).
std::optional<std::array<std::string, 4>> PartsOption(const Invocation& call, int* exitCode);

// Fills the tree's four part slots from the files. False when any file or picture could not be
// read (its message has been shown): a tree without its pictures is not worth writing.
bool LoadTreeParts(const Invocation& call, MTree& tree, CommandTarget& window,
                   const std::array<std::string, 4>& infoFiles);
