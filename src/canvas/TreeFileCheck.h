#pragma once
// The check that lets only tree files in from the command line and from files dropped on the
// window (a canvas file is refused too).
#include <string>
#include <vector>

class CommandTarget;

// 1 when the file starts with the tree-file magic; -1 after a message otherwise.
int Load_KI_QOB(CommandTarget* window, const std::string& path);
// Checks the first of the dropped files (the others are ignored); 1 and its path in `out` when it
// is a tree file, otherwise 0.
int AcceptDroppedFile(CommandTarget* window, const std::vector<std::string>& droppedPaths,
                      std::string& out);
