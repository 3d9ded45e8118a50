#include "backends/linux/GsettingsWallpaper.h"

#include <utility>

#include "backends/linux/DesktopText.h"
#include "backends/linux/ToolFailure.h"

GsettingsLayout GnomeLayout()
{
    return {"org.gnome.desktop.background",
            "picture-uri",
            "picture-uri-dark",
            true,
            true,
            {"gnome-shell が動いていません。", "org.gnome.Shell", ""}};
}

GsettingsLayout CinnamonLayout()
{
    // Cinnamon's settings daemon draws the picture into the root window, which the shell shows.
    return {
        "org.cinnamon.desktop.background",
        "picture-uri",
        "",
        true,
        false,
        {"Cinnamon の背景（csd-background）が動いていません。", "", "(^|/)csd-background( |$)"}};
}

GsettingsLayout MateLayout()
{
    // caja draws the desktop; where it does not, the settings daemon draws the background.
    return {"org.mate.background",
            "picture-filename",
            "",
            false,
            false,
            {"MATE のデスクトップ（caja、mate-settings-daemon）が動いていません。", "",
             "(^|/)(caja|mate-settings-daemon)( |$)"}};
}

GsettingsWallpaper::GsettingsWallpaper(CommandRunner& runner, GsettingsLayout layout,
                                       ScreenSizeSource screen)
    : runner_(runner), layout_(std::move(layout)), screen_(std::move(screen))
{
}

bool GsettingsWallpaper::SetKey(const std::string& key, const std::string& value)
{
    const std::vector<std::string> argv = {"gsettings", "set", layout_.schema, key,
                                           GVariantString(value)};
    const CommandResult result = runner_.Run(argv);
    if (reason_.empty()) {
        reason_ = ToolFailureReason(argv, result);
    }
    return result.Succeeded();
}

std::optional<std::string> GsettingsWallpaper::StyleFor(const std::string& picturePath)
{
    if (!layout_.tilesToScreen) {
        return "wallpaper";
    }
    reason_ = TileBmpToScreenNow(picturePath, screen_);
    if (!reason_.empty()) {
        return std::nullopt;
    }
    return "spanned";
}

WallpaperStatus GsettingsWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    if (!IsRunning(runner_, layout_.drawer)) {
        reason_ = layout_.drawer.notRunning;
        return WallpaperStatus::NoDesktop;
    }
    const std::optional<std::string> style = StyleFor(picturePath);
    if (!style) {
        return WallpaperStatus::Failed;
    }
    // The style first, so that the new picture appears as it should at once.
    const bool styled = SetKey("picture-options", *style);
    const std::string value = layout_.takesUri ? FileUri(picturePath) : picturePath;
    const bool pictured = SetKey(layout_.pictureKey, value);
    if (!layout_.darkKey.empty()) {
        // Releases before the dark style have no such key; the light picture still counts.
        const std::string kept = reason_;
        SetKey(layout_.darkKey, value);
        reason_ = kept;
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
