#include "backends/linux/PlasmaWallpaper.h"

#include <utility>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/DesktopText.h"
#include "backends/linux/PlasmaScript.h"
#include "backends/linux/ToolFailure.h"

namespace {

const DesktopProgram kShell = {"plasmashell が動いていません。", "org.kde.plasmashell", ""};

const char kImageGroup[] = "d.currentConfigGroup = Array('Wallpaper', 'org.kde.image', 'General');";

}  // namespace

PlasmaWallpaper::PlasmaWallpaper(CommandRunner& runner, ScreenSizeSource screen)
    : runner_(runner), screen_(std::move(screen))
{
}

CommandResult PlasmaWallpaper::Evaluate(const std::string& script)
{
    const std::vector<std::string> argv = PlasmaScriptCommand(script);
    const CommandResult result = runner_.Run(argv);
    reason_ = ToolFailureReason(argv, result);
    return result;
}

WallpaperStatus PlasmaWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    if (!IsRunning(runner_, kShell)) {
        reason_ = kShell.notRunning;
        return WallpaperStatus::NoDesktop;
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
    return Evaluate(script).Succeeded() ? WallpaperStatus::Set : WallpaperStatus::Failed;
}

std::optional<std::string> PlasmaWallpaper::CurrentWallpaperPath()
{
    const CommandResult result = Evaluate("var d = desktops()[0]; " + std::string(kImageGroup) +
                                          " print(d.readConfig('Image'));");
    if (!result.Succeeded()) {
        return std::nullopt;
    }
    return PathOfUri(Trimmed(result.output));
}
