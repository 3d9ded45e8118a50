#include "backends/linux/XdgFolders.h"

#include <cstdlib>

namespace {

std::string Folder(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    // Relative values are invalid by the rules and must be ignored.
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/" + underHome;
}

}  // namespace

XdgFolders XdgFolders::FromEnvironment()
{
    return {Folder("XDG_DATA_HOME", ".local/share"), Folder("XDG_CONFIG_HOME", ".config")};
}
