#pragma once
// The KDE Plasma wallpaper, set through plasmashell's scripting interface over D-Bus: every
// desktop gets the image wallpaper plugin with the picture and fill mode 3 (tiled). Plasma lays
// its tiles out from the centre of the desktop, not from its top-left corner, so it gets the
// picture already tiled to the whole screen, which its tiled mode shows pixel for pixel.
#include "backends/linux/ScreenTiledPicture.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class PlasmaWallpaper : public WallpaperService {
public:
    PlasmaWallpaper(CommandRunner& runner, ScreenSizeSource screen);

    // `picturePath` is a 24-bit BMP file replaced with its screen-sized tiling. NoDesktop when
    // plasmashell is not running; Failed when the screen's size cannot be told.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    // Keeps the reason of a failure in reason_.
    CommandResult Evaluate(const std::string& script);

    CommandRunner& runner_;
    ScreenSizeSource screen_;
    std::string reason_;
};
