#pragma once
// The few values the whole process shares: the program folder, the settings record and whether
// the desktop can make windows see-through. The main window is MainWindow() (platform/Platform.h).
// Start-up sets them; everything else reads them on the user-interface thread.
#include <string>

#include "settings/MInitInfo.h"

// The program folder with its trailing separator ("" until FindProgramFolder has run).
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);

// The one settings record, holding its defaults until MInitInfo::Load.
MInitInfo& InitInfo();

// Whether window transparency is available (false until start-up finds it is).
bool LayeredWindowsAvailable();
void SetLayeredWindowsAvailable(bool available);
