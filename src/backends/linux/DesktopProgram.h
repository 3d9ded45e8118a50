#pragma once
// The program that draws a desktop's wallpaper, and whether it runs now. A desktop whose settings
// are written while that program is not running shows nothing of them, so every setter asks first
// and counts a desktop that is not running as no desktop (the X root may then take the picture).
#include <string>

#include "platform/CommandRunner.h"

struct DesktopProgram {
    std::string notRunning;      // the user's message: "xfdesktop が動いていません。"
    std::string busName;         // a name it owns on the session bus, or ""
    std::string commandPattern;  // else its command line as an extended regular expression
};

// Asks the session bus whether the bus name has an owner, else looks for a process of this user
// whose command line matches. Only a search that ran and found nothing says "not running": where
// pgrep is missing the program is taken to run, so the request is still made.
bool IsRunning(CommandRunner& runner, const DesktopProgram& program);
