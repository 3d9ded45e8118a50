/*
 * Sets and reads the wallpaper of desktops that keep it in GSettings by running the gsettings tool
 * against a per-desktop layout of schema, keys and style. SetTiledWallpaper first checks that the
 * drawing program runs, then picks the style, which may mean tiling the picture to the screen
 * first. It writes the style, the picture and any dark key in that order, then reads the picture
 * key back to confirm. reason_ is cleared at the start of each call and keeps the first failure
 * met, since SetKey only fills it while it is still empty.
 */
#include "backends/linux/GsettingsWallpaper.h"

#include <utility>

#include "backends/linux/DesktopText.h"
#include "backends/linux/ToolFailure.h"

// GNOME takes URIs, has a dark-style key beside the picture key, and is given a screen-sized
// picture shown spanned.
GsettingsLayout GnomeLayout()
{
    return {"org.gnome.desktop.background",        "picture-uri", "picture-uri-dark", true, true,
            WallpaperProgramOf(DesktopKind::Gnome)};
}

// Cinnamon takes URIs but has no dark key, and tiles the picture itself with the "wallpaper"
// style.
GsettingsLayout CinnamonLayout()
{
    return {"org.cinnamon.desktop.background",        "picture-uri", "", true, false,
            WallpaperProgramOf(DesktopKind::Cinnamon)};
}

GsettingsLayout MateLayout()
{
    // MATE's key holds a plain path rather than a URI.
    return {"org.mate.background",
            "picture-filename",
            "",
            false,
            false,
            WallpaperProgramOf(DesktopKind::Mate)};
}

GsettingsWallpaper::GsettingsWallpaper(CommandRunner& runner, SessionView session,
                                       GsettingsLayout layout, ScreenSizeSource screen)
    : runner_(runner),
      session_(std::move(session)),
      layout_(std::move(layout)),
      screen_(std::move(screen))
{
}

bool GsettingsWallpaper::SetKey(const std::string& key, const std::string& value)
{
    // gsettings set reads its value as GVariant text, so the string is passed in that form.
    const std::vector<std::string> argv = {"gsettings", "set", layout_.schema, key,
                                           GVariantString(value)};
    const CommandResult result = runner_.Run(argv);
    // Keeps the first reason met in a call; later key writes do not overwrite it.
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
    // Assigns rather than appends; an empty reason means the screen-sized picture was made at
    // `picturePath`.
    reason_ = TileBmpToScreenNow(picturePath, screen_);
    if (!reason_.empty()) {
        return std::nullopt;
    }
    return "spanned";
}

WallpaperStatus GsettingsWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    // Cleared so that a reason left by an earlier call does not stop SetKey from recording this
    // call's first failure.
    reason_.clear();
    if (const std::optional<WallpaperStatus> absent =
            DesktopAbsence(session_, layout_.drawer, reason_)) {
        return *absent;
    }
    const std::optional<std::string> style = StyleFor(picturePath);
    if (!style) {
        return WallpaperStatus::Failed;
    }
    // The style first, so that the new picture appears as it should at once.
    const bool styled = SetKey("picture-options", *style);
    // For example, "/home/u/a.bmp" is written as a file URI for GNOME and Cinnamon, but as the
    // path itself for MATE.
    const std::string value = layout_.takesUri ? FileUri(picturePath) : picturePath;
    const bool pictured = SetKey(layout_.pictureKey, value);
    if (!layout_.darkKey.empty()) {
        // Releases before the dark style have no such key; the light picture still counts.
        const std::string kept = reason_;
        // Its result is ignored, and the saved reason is put back so that a missing dark key
        // leaves neither a failure nor a message.
        SetKey(layout_.darkKey, value);
        reason_ = kept;
    }
    if (!styled || !pictured) {
        return WallpaperStatus::Failed;
    }
    // Reads back the exact string written, URI or path.
    return HoldsPicture(value) ? WallpaperStatus::Set : WallpaperStatus::Failed;
}

bool GsettingsWallpaper::HoldsPicture(const std::string& value)
{
    // A key that another program (a settings daemon of another session sharing the store, a
    // policy lock) keeps at its own value shows nothing of what was written.
    const std::vector<std::string> argv = {"gsettings", "get", layout_.schema, layout_.pictureKey};
    const CommandResult result = runner_.Run(argv);
    const std::optional<std::string> held =
        result.Succeeded() ? ParseGVariantString(result.output) : std::nullopt;
    // An unreadable or failed read gives nullopt, which never equals `value`.
    if (held == value) {
        return true;
    }
    reason_ = layout_.drawer.name + " の設定 " + layout_.schema + " " + layout_.pictureKey +
              " が新しい壁紙になっていません: " +
              (held                 ? GVariantString(*held)
               : result.Succeeded() ? std::string("（読めませんでした）")
                                    : ToolFailureReason(argv, result));
    return false;
}

std::optional<std::string> GsettingsWallpaper::CurrentWallpaperPath()
{
    const CommandResult result =
        runner_.Run({"gsettings", "get", layout_.schema, layout_.pictureKey});
    if (!result.Succeeded()) {
        return std::nullopt;
    }
    const std::optional<std::string> value = ParseGVariantString(result.output);
    // An empty key means no picture is set, which is reported as nothing rather than as an empty
    // path.
    if (!value || value->empty()) {
        return std::nullopt;
    }
    // A stored URI is turned back into a path, so callers always get a path.
    return layout_.takesUri ? PathOfUri(*value) : value;
}
