#pragma once
// The desktop wallpaper: showing a picture file tiled from the top-left corner, and naming the
// picture the desktop shows now.
#include <optional>
#include <string>

enum class WallpaperStatus {
    Set,        // the desktop was told to show the picture
    Failed,     // a desktop was found but refused or could not be reached
    NoDesktop,  // there is no desktop to show a wallpaper on (no display)
};

class WallpaperService {
public:
    virtual ~WallpaperService() = default;
    // `picturePath` is an absolute path of a picture file that may be rewritten later.
    virtual WallpaperStatus SetTiledWallpaper(const std::string& picturePath) = 0;
    // The picture file of the current wallpaper; nothing where the desktop keeps no file.
    virtual std::optional<std::string> CurrentWallpaperPath() = 0;
    // Why the last SetTiledWallpaper did not set the wallpaper, for the user's message: the
    // desktop tool's own words where it gave any. Empty where there is nothing more to say.
    virtual std::string FailureReason() const { return {}; }
};
