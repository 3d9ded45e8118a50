#pragma once
// The program folder of an installed copy is the user's own. A copy whose executable folder is
// writable and not laid out as an installation ("<prefix>/bin" beside "<prefix>/share/sylvoseer")
// is portable: that folder is its program folder. An installed copy uses
// "$XDG_DATA_HOME/sylvoseer", made on first start with the installed skin, part library, icons and
// sample trees linked (or, where links are refused, copied) into it, so that the settings file,
// "default.qob" and the wallpaper files belong to the user.
#include <string>

#include "backends/linux/XdgFolders.h"

// `executableFolder` ends with a separator; so does the result. Where the user's folder cannot
// be made, the executable's folder is returned.
std::string UserProgramFolder(const std::string& executableFolder, const XdgFolders& folders);
