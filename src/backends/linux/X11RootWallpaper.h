#pragma once
// The wallpaper of an X11 session without a known desktop: a pixmap of the screen's size filled
// with the picture tiled from the top-left corner becomes the root window's background. Its id is
// published in _XROOTPMAP_ID and ESETROOT_PMAP_ID, where terminals and compositors look for the
// root picture, and it is kept after this program's connection closes; the pixmap published
// before is freed as those properties' convention asks. The root window names no file: the
// current wallpaper is the pixmap those properties name, read back into a BMP file.
#include <string>

#include "platform/WallpaperService.h"

class X11RootWallpaper : public WallpaperService {
public:
    // `snapshotPath`: the BMP file the current root picture is written to when it is asked for.
    X11RootWallpaper(std::string displayName, std::string snapshotPath);

    // The picture must be a 24-bit BMP file. Failed when the display cannot be opened.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    // The snapshot file, rewritten with the pixmap named by _XROOTPMAP_ID (else
    // ESETROOT_PMAP_ID); nothing when no root pixmap is published or it cannot be read.
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    std::string displayName_;
    std::string snapshotPath_;
    std::string reason_;
};
