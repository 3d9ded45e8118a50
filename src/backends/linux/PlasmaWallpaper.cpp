/*
 * Drives plasmashell through EvaluatePlasmaScript. Setting writes the image plugin, the tiled
 * picture's file URI and fill mode 3 into every desktop; a second script then reads every desktop
 * back to confirm. Evaluate wraps each script call and resets reason_ every time, so a later
 * check's message replaces an earlier one.
 */
#include "backends/linux/PlasmaWallpaper.h"

#include <sstream>
#include <utility>

#include "backends/linux/DesktopText.h"
#include "backends/linux/PlasmaScript.h"

namespace {

// Makes the script's readConfig and writeConfig act on the image plugin's General settings of
// desktop d.
const char kImageGroup[] = "d.currentConfigGroup = Array('Wallpaper', 'org.kde.image', 'General');";

}  // namespace

PlasmaWallpaper::PlasmaWallpaper(SessionView session, ScreenSizeSource screen)
    : session_(std::move(session)), screen_(std::move(screen))
{
}

std::optional<std::string> PlasmaWallpaper::Evaluate(const std::string& script)
{
    std::optional<std::string> printed = EvaluatePlasmaScript(session_.bus, script);
    reason_ = printed ? "" : session_.bus.Failure();
    return printed;
}

WallpaperStatus PlasmaWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    if (const std::optional<WallpaperStatus> absent =
            DesktopAbsence(session_, WallpaperProgramOf(DesktopKind::Plasma), reason_)) {
        return *absent;
    }
    // The picture itself would be tiled from the centre: not the wallpaper the user expects.
    reason_ = TileBmpToScreenNow(picturePath, screen_);
    if (!reason_.empty()) {
        return WallpaperStatus::Failed;
    }
    // The URI is percent-encoded, so it holds no quote or backslash that could end the script's
    // string literal.
    const std::string script =
        "var all = desktops(); for (var i = 0; i < all.length; i++) { var d = all[i]; "
        "d.wallpaperPlugin = 'org.kde.image'; " +
        std::string(kImageGroup) + " d.writeConfig('Image', '" + FileUri(picturePath) +
        "'); d.writeConfig('FillMode', 3); }";
    if (!Evaluate(script)) {
        return WallpaperStatus::Failed;
    }
    // The shell taking the script is not enough: every desktop must report the new picture.
    return HoldsPicture(FileUri(picturePath)) ? WallpaperStatus::Set : WallpaperStatus::Failed;
}

bool PlasmaWallpaper::HoldsPicture(const std::string& uri)
{
    const std::optional<std::string> printed =
        Evaluate("var all = desktops(); for (var i = 0; i < all.length; i++) { var d = all[i]; " +
                 std::string(kImageGroup) +
                 " print(d.wallpaperPlugin + ' ' + d.readConfig('Image') + "
                 "'\\n'); }");
    if (!printed) {
        return false;
    }
    // One line per desktop: its plugin and its picture.
    std::istringstream lines(*printed);
    std::string line;
    int desktops = 0;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.empty()) {
            continue;
        }
        ++desktops;
        // A desktop on another plugin or with another picture fails the whole check, and its line
        // is kept in the reason.
        if (line != "org.kde.image " + uri) {
            reason_ = "plasmashell のデスクトップが新しい壁紙になっていません: " + line;
            return false;
        }
    }
    // Without this, an empty answer would pass as success.
    if (desktops == 0) {
        reason_ = "plasmashell にデスクトップがありません。";
        return false;
    }
    return true;
}

std::optional<std::string> PlasmaWallpaper::CurrentWallpaperPath()
{
    const std::optional<std::string> printed = Evaluate(
        "var d = desktops()[0]; " + std::string(kImageGroup) + " print(d.readConfig('Image'));");
    if (!printed) {
        return std::nullopt;
    }
    return PathOfUri(Trimmed(*printed));
}
