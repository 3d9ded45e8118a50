#pragma once
// The wallpaper service of a Linux session: the setter of the desktop the session runs (GSettings
// desktops, XFCE, Plasma, LXQt/LXDE, sway), the X11 root window where no known desktop runs, and
// "no desktop" without a display. Desktops that take a file get a fresh name each time.
#include <memory>

#include "backends/linux/DesktopSession.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class LinuxWallpaper : public WallpaperService {
public:
    LinuxWallpaper(CommandRunner& runner, const DesktopSession& session);
    ~LinuxWallpaper() override;

    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;

private:
    DesktopKind kind_;
    std::unique_ptr<WallpaperService> backend_;  // null when there is no desktop
};
