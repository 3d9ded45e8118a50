#pragma once
// The wallpaper of LXQt and LXDE, whose desktop is drawn by the file manager (pcmanfm-qt or
// pcmanfm): its --set-wallpaper with the tile mode. Neither tells which picture it shows.
// pcmanfm-qt hands the request to its running instance over the session bus; with none running
// it would start as that instance itself, change nothing and still end in success, so its bus
// name is asked for first and a desktop that is not running counts as no desktop.
#include <string>

#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

enum class PcmanfmFlavour {
    Qt,   // pcmanfm-qt (LXQt)
    Gtk,  // pcmanfm (LXDE)
};

class PcmanfmWallpaper : public WallpaperService {
public:
    PcmanfmWallpaper(CommandRunner& runner, PcmanfmFlavour flavour);

    // NoDesktop when pcmanfm-qt's desktop is not running.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override { return std::nullopt; }
    std::string FailureReason() const override { return reason_; }

private:
    bool QtDesktopRunning();

    CommandRunner& runner_;
    PcmanfmFlavour flavour_;
    std::string reason_;
};
