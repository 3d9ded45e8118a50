#pragma once
// The XFCE desktop's wallpaper, kept in the xfconf channel "xfce4-desktop": one picture property
// per monitor and workspace ("last-image", or "image-path" in older releases) with its
// "image-style" beside it (2 = tiled).
#include <string>
#include <vector>

#include "backends/linux/DesktopProgram.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class XfceWallpaper : public WallpaperService {
public:
    XfceWallpaper(CommandRunner& runner, SessionView session);

    // NoDesktop when xfdesktop, which draws the picture, shows no desktop window on this display.
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    // The picture properties that exist now.
    std::vector<std::string> PictureProperties();
    // Monitor names as xrandr lists them ("0" when it cannot tell).
    std::vector<std::string> MonitorNames();
    // Whether `property` now holds `picturePath`, as read back; the reason kept when not.
    bool HoldsPicture(const std::string& property, const std::string& picturePath);
    // Keeps the reason of the first failure in reason_.
    bool SetProperty(const std::string& property, const std::string& type,
                     const std::string& value);

    CommandRunner& runner_;
    SessionView session_;
    std::string reason_;
};
