#pragma once
// The sample trees of a program folder: one tree file per plant of the part library in its
// "trees" folder. A garden is planted from them and its seedlings take back their plant's own
// parts from them. The trees read belong to the caller.
#include <string>
#include <vector>

class CommandTarget;
class MTree;

// The tree files of `programFolder`'s "trees" (the current folder's when empty), sorted by name.
std::vector<std::string> SampleTreeFiles(const std::string& programFolder);

// Every sample tree that can be read, in the order of its file's name; none becomes the current
// tree. Messages for a file that cannot be read are owned by `window`.
std::vector<MTree> ReadSampleTrees(CommandTarget* window, const std::string& programFolder);
