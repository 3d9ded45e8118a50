#pragma once
// The wallpaper of the desktops that keep it in GSettings (GNOME, Unity, Budgie, Cinnamon, MATE):
// the picture key, GNOME's dark-style key beside it, and the picture style. GNOME's shell scales
// a picture smaller than the monitor even with the tiled style, so there the picture is first
// tiled to the whole screen and shown with the spanned style, one picture pixel per screen pixel
// across every monitor; where the screen size is unknown the tiled style is still the best left.
#include <optional>
#include <string>

#include "backends/linux/ScreenTiledPicture.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

struct GsettingsLayout {
    std::string schema;          // "org.gnome.desktop.background"
    std::string pictureKey;      // "picture-uri" or "picture-filename"
    std::string darkKey;         // "picture-uri-dark", or "" where the desktop has none
    bool takesUri = true;        // false: the key holds a plain path
    bool tilesToScreen = false;  // true: hand over a screen-sized picture, spanned
};

GsettingsLayout GnomeLayout();
GsettingsLayout CinnamonLayout();
GsettingsLayout MateLayout();

class GsettingsWallpaper : public WallpaperService {
public:
    GsettingsWallpaper(CommandRunner& runner, GsettingsLayout layout, ScreenSizeSource screen);

    // `picturePath` is a 24-bit BMP file this setter may replace with its screen-sized tiling.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    bool SetKey(const std::string& key, const std::string& value);
    // "spanned" after the picture was tiled to the screen, else "wallpaper".
    std::string StyleFor(const std::string& picturePath);

    CommandRunner& runner_;
    GsettingsLayout layout_;
    ScreenSizeSource screen_;
    std::string reason_;
};
