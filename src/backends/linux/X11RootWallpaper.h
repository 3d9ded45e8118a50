#pragma once
// The wallpaper of an X11 session without a known desktop: a pixmap of the screen's size filled
// with the picture tiled from the top-left corner becomes the root window's background. Its id is
// published in _XROOTPMAP_ID and ESETROOT_PMAP_ID, where terminals and compositors look for the
// root picture, and it is kept after this program's connection closes; the pixmap published
// before is freed as those properties' convention asks. The root window names no file.
#include <string>

#include "platform/WallpaperService.h"

class X11RootWallpaper : public WallpaperService {
public:
    explicit X11RootWallpaper(std::string displayName);

    // The picture must be a 24-bit BMP file. NoDesktop when the display cannot be opened.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override { return std::nullopt; }

private:
    std::string displayName_;
};
