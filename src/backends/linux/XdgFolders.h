#pragma once
// The user's base folders as the XDG base directory rules define them: the variable when it holds
// an absolute path, else the default under $HOME.
#include <string>

struct XdgFolders {
    std::string dataHome;    // $XDG_DATA_HOME, default ~/.local/share
    std::string configHome;  // $XDG_CONFIG_HOME, default ~/.config

    static XdgFolders FromEnvironment();
};
