#pragma once
// The commands a setter runs to look for the program that draws a desktop's wallpaper, and to ask
// mutter for the screen, as the tests expect them.
#include <unistd.h>

#include <string>
#include <vector>

inline std::vector<std::string> BusOwnerProbe(const std::string& name)
{
    return {"dbus-send",
            "--session",
            "--dest=org.freedesktop.DBus",
            "--type=method_call",
            "--print-reply=literal",
            "/org/freedesktop/DBus",
            "org.freedesktop.DBus.NameHasOwner",
            "string:" + name};
}

inline std::vector<std::string> ProcessProbe(const std::string& pattern)
{
    return {"pgrep", "-u", std::to_string(getuid()), "-f", pattern};
}

// Every bus-name probe, for answering them all at once.
inline const std::vector<std::string> kAnyBusOwnerProbe = {"dbus-send",
                                                           "--session",
                                                           "--dest=org.freedesktop.DBus",
                                                           "--type=method_call",
                                                           "--print-reply=literal",
                                                           "/org/freedesktop/DBus",
                                                           "org.freedesktop.DBus.NameHasOwner"};

inline const std::vector<std::string> kPcmanfmQtRunning = BusOwnerProbe("org.pcmanfm.PCManFM");
inline const std::vector<std::string> kPcmanfmRunning =
    ProcessProbe("(^|/)pcmanfm (.* )?--desktop( |$)");
inline const std::vector<std::string> kGnomeShellRunning = BusOwnerProbe("org.gnome.Shell");
inline const std::vector<std::string> kPlasmaShellRunning = BusOwnerProbe("org.kde.plasmashell");
inline const std::vector<std::string> kXfdesktopRunning = ProcessProbe("(^|/)xfdesktop( |$)");
inline const std::vector<std::string> kCinnamonBackgroundRunning =
    ProcessProbe("(^|/)csd-background( |$)");
// mutter's display configuration, asked for the screen's size on Wayland.
inline const std::vector<std::string> kMutterGetCurrentState = {
    "gdbus",
    "call",
    "--session",
    "--dest",
    "org.gnome.Mutter.DisplayConfig",
    "--object-path",
    "/org/gnome/Mutter/DisplayConfig",
    "--method",
    "org.gnome.Mutter.DisplayConfig.GetCurrentState"};

inline const std::vector<std::string> kMateDesktopRunning =
    ProcessProbe("(^|/)(caja|mate-settings-daemon)( |$)");

// What a setter asked of the desktop, without the reading of saved settings that comes before an
// older wallpaper file is removed.
inline std::vector<std::vector<std::string>> Requests(
    const std::vector<std::vector<std::string>>& runs)
{
    std::vector<std::vector<std::string>> requests;
    for (const std::vector<std::string>& run : runs) {
        if (!(run.size() > 1 && run[0] == "gsettings" && run[1] == "get")) {
            requests.push_back(run);
        }
    }
    return requests;
}
