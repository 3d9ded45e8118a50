#pragma once
// Fresh wallpaper file names. Most desktops do not reload a picture rewritten under the name they
// already show, so every update is handed over under a new name: "wallpaper-<n><ext>" in the
// folder "wallpaper" beside the picture (a hard link, or a copy where links are refused). Only
// the new file and the one before it are kept (the desktop may still be reading the older one),
// and any older one a desktop's saved settings still name: a desktop that starts again (the next
// login, a restarted file manager) shows the file its settings name, even after another desktop
// or the X root showed newer pictures.
#include <functional>
#include <optional>
#include <string>

// Whether a desktop's saved settings name the file at `path`. Asked only about files that would
// otherwise be removed.
using StillNamed = std::function<bool(const std::string& path)>;

// The new file's absolute path; nothing when the folder or the file cannot be made.
std::optional<std::string> FreshWallpaperFile(const std::string& picturePath,
                                              const StillNamed& stillNamed);
