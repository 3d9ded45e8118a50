#pragma once
// The KDE Plasma wallpaper, set through plasmashell's scripting interface over D-Bus: every
// desktop gets the image wallpaper plugin with the picture and fill mode 3 (tiled). Plasma lays
// its tiles out from the centre of the desktop, not from its top-left corner, so it gets the
// picture already tiled to the whole screen, which its tiled mode shows pixel for pixel.
#include "backends/linux/DesktopProgram.h"
#include "backends/linux/ScreenTiledPicture.h"
#include "platform/WallpaperService.h"

class PlasmaWallpaper : public WallpaperService {
public:
    PlasmaWallpaper(SessionView session, ScreenSizeSource screen);

    // `picturePath` is a 24-bit BMP file replaced with its screen-sized tiling. NoDesktop when
    // plasmashell is not running; Failed when the screen's size cannot be told.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    // What the script printed; nothing, with the reason in reason_, when the shell refused it.
    std::optional<std::string> Evaluate(const std::string& script);

    // Whether every desktop now shows the image plugin with `uri`, as the shell answers; the
    // reason kept when not.
    bool HoldsPicture(const std::string& uri);

    SessionView session_;
    ScreenSizeSource screen_;
    std::string reason_;
};
