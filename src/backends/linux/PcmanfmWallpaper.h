#pragma once
// The wallpaper of LXQt and LXDE, whose desktop is drawn by the file manager (pcmanfm-qt or
// pcmanfm): its --set-wallpaper with the tile mode. Neither tells which picture it shows.
//
// Both hand the request to their running instance; with none running, pcmanfm-qt would start as
// that instance itself, change nothing and still end in success, and pcmanfm would open a dialog
// saying its desktop is not active and wait for a click. So the running desktop is looked for
// first (pcmanfm-qt's name on the session bus and its desktop window on this display, pcmanfm's
// desktop window) and a desktop that is not running here counts as no desktop.
//
// pcmanfm-qt shows the mode it is handed but keeps the mode its profile had when it started, and
// writes that back at every change and when it ends, so after a restart it shows the picture in
// its own mode. It therefore gets the picture already tiled to the whole screen, which every
// picture mode of its profile (tile, centre, stretch, fit, zoom) shows pixel for pixel. A profile
// whose mode shows no picture (colour only, the mode of pcmanfm-qt's own default profile) would
// come back without it: that desktop is ended, given the tiled picture in its profile and started
// again as it was, unless it also shows file manager windows, which would close with it.
#include <chrono>
#include <functional>
#include <string>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/ScreenTiledPicture.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

enum class PcmanfmFlavour {
    Qt,   // pcmanfm-qt (LXQt)
    Gtk,  // pcmanfm (LXDE)
};

class PcmanfmWallpaper : public WallpaperService {
public:
    // `screen` sizes the picture pcmanfm-qt gets.
    // `configHome`: where pcmanfm-qt's profiles are (XDG_CONFIG_HOME).
    PcmanfmWallpaper(CommandRunner& runner, SessionView session, std::string configHome,
                     PcmanfmFlavour flavour, ScreenSizeSource screen);

    // NoDesktop when the desktop program is not running. `picturePath` is a 24-bit BMP file that
    // may be replaced with its screen-sized tiling.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override { return std::nullopt; }
    std::string FailureReason() const override { return reason_; }

private:
    // pcmanfm-qt after a successful request: Set, or Failed where its desktop was restarted and
    // did not come back.
    WallpaperStatus KeepThroughRestart(const std::string& picturePath);
    static bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit);

    CommandRunner& runner_;
    SessionView session_;
    std::string configHome_;
    PcmanfmFlavour flavour_;
    ScreenSizeSource screen_;
    std::string reason_;
};
