#pragma once
// The profile pcmanfm-qt's running desktop keeps its settings in, and the picture mode saved
// there, which the desktop shows when it starts again. The running instance is the one that owns
// pcmanfm-qt's name on this session's bus; its command line names the profile (--profile NAME,
// -p NAME; "default" without), whose settings are $XDG_CONFIG_HOME/pcmanfm-qt/NAME/settings.conf.
#include <optional>
#include <string>
#include <vector>

#include "backends/linux/SessionBus.h"

struct RunningPcmanfmQt {
    std::vector<std::string> commandLine;  // as it was started, to start it again the same way
    std::string settingsFile;
};

// Nothing when nobody owns the name or its command line cannot be read.
std::optional<RunningPcmanfmQt> FindRunningPcmanfmQt(SessionBus& bus,
                                                     const std::string& configHome);

// The profile named on a pcmanfm-qt command line.
std::string ProfileOf(const std::vector<std::string>& commandLine);

// Whether the settings file keeps a mode that shows a picture (tile, stretch, fit, center, zoom);
// colour only ("none", "color") and a missing mode show none.
bool KeepsPictureMode(const std::string& settingsFile);

// Rewrites the settings file (whole or not at all) with WallpaperMode=tile and Wallpaper=
// `picturePath` in its [Desktop] group, the rest as it was.
bool SaveTiledPicture(const std::string& settingsFile, const std::string& picturePath);
