#pragma once
// Starting the program when the user logs in: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/sylvoseer.desktop. The entry's presence is the setting; it is
// written whole or not at all and removed exactly (nothing else in the folder is touched).
#include <optional>
#include <string>

#include "backends/linux/XdgFolders.h"

std::string AutostartEntryPath(const XdgFolders& folders);
bool AutostartRegistered(const XdgFolders& folders);

// The entry's text; nothing when the program path cannot be written into an entry.
std::optional<std::string> AutostartEntry(const std::string& program);

// 0, or -1 when the entry could not be written (the folder is made when missing).
int RegisterAutostart(const XdgFolders& folders, const std::string& program);
// 0 when no entry is left (also when there was none), -1 when it could not be removed.
int UnregisterAutostart(const XdgFolders& folders);
