#pragma once
// Which desktop the user runs, as the session's environment names it: XDG_CURRENT_DESKTOP (a
// colon-separated list, first known name wins, case ignored), then sway's socket, then a bare X11
// display. Where the environment names no desktop (a cron job given only DISPLAY), the wallpaper
// service looks for one on the session's bus and display.
#include <string>

enum class DesktopKind { Gnome, Cinnamon, Mate, Xfce, Plasma, Lxqt, Lxde, Sway, BareX11, None };

// The variables the choice and the setters depend on, read once so that tests can give their own
// (and name only those they need).
struct DesktopSession {
    std::string currentDesktop = "";  // XDG_CURRENT_DESKTOP
    std::string display = "";         // DISPLAY
    std::string swaySocket = "";      // SWAYSOCK
    std::string runtimeFolder = "";   // XDG_RUNTIME_DIR
    std::string waylandDisplay = "";  // WAYLAND_DISPLAY
    std::string configHome = "";      // XDG_CONFIG_HOME or its default: desktops' settings
    std::string busAddress = "";      // the session bus: SessionBus::AddressFromEnvironment()
    std::string sessionType = "";     // XDG_SESSION_TYPE ("x11", "wayland")

    static DesktopSession FromEnvironment();
    DesktopKind Kind() const;
    // Whether the environment says the session's screen is a Wayland compositor's (WAYLAND_DISPLAY
    // is set, or XDG_SESSION_TYPE is "wayland"); its DISPLAY, if any, is the compositor's Xwayland.
    bool OnWayland() const { return !waylandDisplay.empty() || sessionType == "wayland"; }
};
