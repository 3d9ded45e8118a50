#pragma once
// Fresh wallpaper file names. Most desktops do not reload a picture rewritten under the name they
// already show, so every update is handed over under a new name: "wallpaper-<n><ext>" in the
// folder "wallpaper" beside the picture (a hard link, or a copy where links are refused). Only
// the new file and the one before it are kept; the desktop may still be reading the older one.
#include <optional>
#include <string>

// The new file's absolute path; nothing when the folder or the file cannot be made.
std::optional<std::string> FreshWallpaperFile(const std::string& picturePath);
