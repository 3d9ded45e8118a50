#include "backends/linux/GsettingsWallpaper.h"

#include <utility>

#include "backends/linux/DesktopText.h"

GsettingsLayout GnomeLayout()
{
    return {"org.gnome.desktop.background", "picture-uri", "picture-uri-dark", true};
}

GsettingsLayout CinnamonLayout()
{
    return {"org.cinnamon.desktop.background", "picture-uri", "", true};
}

GsettingsLayout MateLayout()
{
    return {"org.mate.background", "picture-filename", "", false};
}

GsettingsWallpaper::GsettingsWallpaper(CommandRunner& runner, GsettingsLayout layout)
    : runner_(runner), layout_(std::move(layout))
{
}

bool GsettingsWallpaper::SetKey(const std::string& key, const std::string& value)
{
    return runner_.Run({"gsettings", "set", layout_.schema, key, GVariantString(value)})
        .Succeeded();
}

WallpaperStatus GsettingsWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    // The style first, so that the new picture appears tiled at once.
    const bool styled = SetKey("picture-options", "wallpaper");
    const std::string value = layout_.takesUri ? FileUri(picturePath) : picturePath;
    const bool pictured = SetKey(layout_.pictureKey, value);
    if (!layout_.darkKey.empty()) {
        // Releases before the dark style have no such key; the light picture still counts.
        SetKey(layout_.darkKey, value);
    }
    return styled && pictured ? WallpaperStatus::Set : WallpaperStatus::Failed;
}

std::optional<std::string> GsettingsWallpaper::CurrentWallpaperPath()
{
    const CommandResult result =
        runner_.Run({"gsettings", "get", layout_.schema, layout_.pictureKey});
    if (!result.Succeeded()) {
        return std::nullopt;
    }
    const std::optional<std::string> value = ParseGVariantString(result.output);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return layout_.takesUri ? PathOfUri(*value) : value;
}
