#pragma once
// What a file dialog leaves behind: the chosen file's folder becomes the current directory (as
// the system's own dialogs do) and the folder the caller remembers for the next dialog.
#include <string>

void EnterChosenFolder(const std::string& chosenPath, std::string& rememberedFolder);
