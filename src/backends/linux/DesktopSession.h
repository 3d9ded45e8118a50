#pragma once
// Which desktop the user runs, decided from the session's environment: XDG_CURRENT_DESKTOP (a
// colon-separated list, first known name wins, case ignored), then sway's socket, then a bare X11
// display.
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

    static DesktopSession FromEnvironment();
    DesktopKind Kind() const;
    // Whether the session's screen is a Wayland compositor's (WAYLAND_DISPLAY is set).
    bool OnWayland() const { return !waylandDisplay.empty(); }
};
