#pragma once
// The wallpaper of the desktops that keep it in GSettings (GNOME, Unity, Budgie, Cinnamon, MATE):
// the picture key, GNOME's dark-style key beside it, and picture-options 'wallpaper' (tiled).
#include <string>

#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

struct GsettingsLayout {
    std::string schema;      // "org.gnome.desktop.background"
    std::string pictureKey;  // "picture-uri" or "picture-filename"
    std::string darkKey;     // "picture-uri-dark", or "" where the desktop has none
    bool takesUri = true;    // false: the key holds a plain path
};

GsettingsLayout GnomeLayout();
GsettingsLayout CinnamonLayout();
GsettingsLayout MateLayout();

class GsettingsWallpaper : public WallpaperService {
public:
    GsettingsWallpaper(CommandRunner& runner, GsettingsLayout layout);

    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;

private:
    bool SetKey(const std::string& key, const std::string& value);

    CommandRunner& runner_;
    GsettingsLayout layout_;
};
