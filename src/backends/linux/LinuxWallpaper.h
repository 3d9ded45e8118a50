#pragma once
// The wallpaper service of a Linux session: the setter of the desktop the session runs (GSettings
// desktops, XFCE, Plasma, LXQt/LXDE, sway), the X11 root window where no known desktop runs or
// the desktop program that should draw the wallpaper is not running, and "no desktop" without a
// display. Desktops that take a file get a fresh name each time; an older file any desktop's
// saved settings still name is kept. Where the desktop names no picture file, the current
// wallpaper is read from the X11 root window.
#include <memory>

#include "backends/linux/DesktopSession.h"
#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class LinuxWallpaper : public WallpaperService {
public:
    // `rootSnapshot`: the BMP file the X11 root window's picture is read into.
    LinuxWallpaper(CommandRunner& runner, const DesktopSession& session,
                   const std::string& rootSnapshot);
    ~LinuxWallpaper() override;

    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override;
    std::string FailureReason() const override { return reason_; }

private:
    // `picturePath` handed to the X11 root window, when there is a display.
    WallpaperStatus SetOnRootWindow(const std::string& picturePath);

    CommandRunner& runner_;
    std::string configHome_;
    DesktopKind kind_;
    bool onWayland_;
    std::unique_ptr<WallpaperService> backend_;  // null when there is no desktop
    std::unique_ptr<WallpaperService> root_;     // null without a display
    std::string reason_;
};
