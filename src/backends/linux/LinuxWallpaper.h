#pragma once
// The wallpaper service of a Linux session: the setter of the desktop the session runs (GSettings
// desktops, XFCE, Plasma, LXQt/LXDE, sway), the X11 root window where no known desktop runs or
// the desktop program that should draw the wallpaper is not running here, and "no desktop"
// without a display. The desktop is the one the environment names, else the one this session's
// bus or display shows; an X display that is a Wayland compositor's Xwayland never takes the
// picture on its root window, which nobody sees. Desktops that take a file get a fresh name each
// time; an older file any desktop's saved settings still name is kept. Where the desktop names no
// picture file, the current wallpaper is read from the X11 root window. Success means the desktop
// holds the picture: its settings are read back, and where it draws on this X display, a few of
// the screen's pixels are compared with the picture.
#include <memory>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/DesktopSession.h"
#include "backends/linux/SessionBus.h"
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
    // What the session is at the moment of a request: desktops start and end while the program
    // runs.
    struct Shape {
        DesktopKind kind = DesktopKind::None;
        bool wayland = false;  // the screen is a compositor's: its X server's root is not shown
    };
    Shape LookAtSession();
    // The desktop's own setter; null for a bare X11 session and without a display.
    std::unique_ptr<WallpaperService> SetterFor(const Shape& shape);
    // The X11 root window's setter; null without a display, or where nobody sees the root.
    std::unique_ptr<WallpaperService> RootFor(const Shape& shape) const;
    // Where the desktop draws on this X display, success waits (a few seconds at most) until a
    // few of the screen's pixels show `picturePath` tiled from the top-left corner.
    WallpaperStatus ConfirmShown(const Shape& shape, const std::string& picturePath);
    // `picturePath` handed to the X11 root window, when there is one to show it.
    WallpaperStatus SetOnRootWindow(const std::string& picturePath, const Shape& shape);

    CommandRunner& runner_;
    DesktopSession session_;
    std::string rootSnapshot_;
    SessionBus bus_;
    SessionView view_;
    std::string reason_;
};
