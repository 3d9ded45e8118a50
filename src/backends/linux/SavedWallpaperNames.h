#pragma once
// What the desktops' saved settings name as their wallpaper, so that no file one of them would
// show at its next start is removed: pcmanfm-qt's and pcmanfm's profiles, XFCE's saved xfconf
// channel, Plasma's desktop configuration, and the GSettings keys this program sets (GNOME,
// Cinnamon, MATE). Every desktop is asked, not only the running one: the user may log into
// another desktop next time. The settings are read once, when first asked.
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandRunner.h"

class SavedWallpaperNames {
public:
    // `configHome`: the user's XDG configuration folder.
    SavedWallpaperNames(CommandRunner& runner, std::string configHome);

    // Whether any settings name the file at `path`. They are matched by its last folder and file
    // name ("/wallpaper/wallpaper-3.bmp"), which every desktop keeps in plain text whatever it
    // does to the rest of the path (percent escapes, its own quoting); a file of the same name
    // in another folder keeps this one too, which costs one file.
    bool Names(const std::string& path);

private:
    std::vector<std::string> ReadSettings();

    CommandRunner& runner_;
    std::string configHome_;
    std::optional<std::vector<std::string>> settings_;
};
