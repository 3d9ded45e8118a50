#pragma once
// The KDE Plasma wallpaper, set through plasmashell's scripting interface over D-Bus: every
// desktop gets the image wallpaper plugin with the picture and fill mode 3 (tiled).
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class PlasmaWallpaper : public WallpaperService {
public:
    explicit PlasmaWallpaper(CommandRunner& runner);

    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    // Keeps the reason of a failure in reason_.
    CommandResult Evaluate(const std::string& script);

    CommandRunner& runner_;
    std::string reason_;
};
