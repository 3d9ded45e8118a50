#pragma once
// The wallpaper of the desktops that keep it in GSettings (GNOME, Unity, Budgie, Cinnamon, MATE):
// the picture key, GNOME's dark-style key beside it, and the picture style. GNOME's shell scales
// a picture smaller than the monitor even with the tiled style, so there the picture is first
// tiled to the whole screen and shown with the spanned style, one picture pixel per screen pixel
// across every monitor; where the screen's size cannot be told the wallpaper is not set, since
// any other style shows the canvas scaled.
#include <optional>
#include <string>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/ScreenTiledPicture.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

struct GsettingsLayout {
    std::string schema;          // "org.gnome.desktop.background"
    std::string pictureKey;      // "picture-uri" or "picture-filename"
    std::string darkKey;         // "picture-uri-dark", or "" where the desktop has none
    bool takesUri = true;        // false: the key holds a plain path
    bool tilesToScreen = false;  // true: hand over a screen-sized picture, spanned
    DesktopProgram drawer;       // what shows the picture the keys name
};

GsettingsLayout GnomeLayout();
GsettingsLayout CinnamonLayout();
GsettingsLayout MateLayout();

class GsettingsWallpaper : public WallpaperService {
public:
    GsettingsWallpaper(CommandRunner& runner, SessionView session, GsettingsLayout layout,
                       ScreenSizeSource screen);

    // `picturePath` is a 24-bit BMP file this setter may replace with its screen-sized tiling.
    // NoDesktop when the program that draws the wallpaper is not running.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    bool SetKey(const std::string& key, const std::string& value);
    // Whether the picture key now holds `value`, as read back; the reason kept when not.
    bool HoldsPicture(const std::string& value);
    // "spanned" after the picture was tiled to the screen, "wallpaper" for desktops that tile
    // themselves; nothing, with the reason kept, when the screen-sized picture cannot be made.
    std::optional<std::string> StyleFor(const std::string& picturePath);

    CommandRunner& runner_;
    SessionView session_;
    GsettingsLayout layout_;
    ScreenSizeSource screen_;
    std::string reason_;
};
