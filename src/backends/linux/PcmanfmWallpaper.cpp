#include "backends/linux/PcmanfmWallpaper.h"

#include <utility>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/ToolFailure.h"

namespace {

// pcmanfm-qt's running instance owns its bus name whatever its profile. pcmanfm drawing the
// desktop is "pcmanfm --desktop --profile LXDE", also started by its full path, and neither a file
// manager window nor "--desktop-off".
const DesktopProgram kQtDesktop = {"pcmanfm-qt のデスクトップが動いていません。",
                                   "org.pcmanfm.PCManFM", ""};
const DesktopProgram kGtkDesktop = {"pcmanfm のデスクトップが動いていません。", "",
                                    "(^|/)pcmanfm (.* )?--desktop( |$)"};

}  // namespace

PcmanfmWallpaper::PcmanfmWallpaper(CommandRunner& runner, PcmanfmFlavour flavour,
                                   ScreenSizeSource screen)
    : runner_(runner), flavour_(flavour), screen_(std::move(screen))
{
}

WallpaperStatus PcmanfmWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    const bool qt = flavour_ == PcmanfmFlavour::Qt;
    const std::string program = qt ? "pcmanfm-qt" : "pcmanfm";
    const DesktopProgram& desktop = qt ? kQtDesktop : kGtkDesktop;
    if (!IsRunning(runner_, desktop)) {
        reason_ = desktop.notRunning;
        return WallpaperStatus::NoDesktop;
    }
    if (qt) {
        // Where the screen's size is unknown, the picture itself is tiled: right until a restart.
        if (const std::optional<ScreenSize> screen = screen_().size) {
            TileBmpToScreen(picturePath, *screen);
        }
    }
    // The "=" forms keep the path one option value whatever it starts with.
    const std::vector<std::string> argv = {program, "--set-wallpaper=" + picturePath,
                                           "--wallpaper-mode=tile"};
    const CommandResult result = runner_.Run(argv);
    if (!result.Succeeded()) {
        reason_ = ToolFailureReason(argv, result);
        return WallpaperStatus::Failed;
    }
    return WallpaperStatus::Set;
}
