/*
 * Reads the session's variables once into a DesktopSession and decides from them which desktop
 * runs. FromEnvironment reads each variable, and a missing one becomes an empty string. Kind
 * checks each name in XDG_CURRENT_DESKTOP against a fixed table, then falls back to sway's socket
 * and finally to DISPLAY.
 */
#include "backends/linux/DesktopSession.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "backends/linux/SessionBus.h"
#include "backends/linux/XdgFolders.h"

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Lower(std::string text)
{
    // Only A–Z are lowered, by hand, so the result does not depend on the C locale the way
    // std::tolower would.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// Several names map to one kind: "unity" and "budgie" both count as GNOME. Example: "ubuntu:GNOME"
// misses on "ubuntu", then matches "gnome".
const std::pair<const char*, DesktopKind> kDesktopNames[] = {
    {"gnome", DesktopKind::Gnome},       {"unity", DesktopKind::Gnome},
    {"budgie", DesktopKind::Gnome},      {"x-cinnamon", DesktopKind::Cinnamon},
    {"cinnamon", DesktopKind::Cinnamon}, {"mate", DesktopKind::Mate},
    {"xfce", DesktopKind::Xfce},         {"kde", DesktopKind::Plasma},
    {"lxqt", DesktopKind::Lxqt},         {"lxde", DesktopKind::Lxde},
    {"sway", DesktopKind::Sway},
};

}  // namespace

DesktopSession DesktopSession::FromEnvironment()
{
    // The braces fill DesktopSession's fields by position, so this order must follow the order in
    // which the fields are declared.
    return {Variable("XDG_CURRENT_DESKTOP"),
            Variable("DISPLAY"),
            Variable("SWAYSOCK"),
            Variable("XDG_RUNTIME_DIR"),
            Variable("WAYLAND_DISPLAY"),
            XdgFolders::FromEnvironment().configHome,
            SessionBus::AddressFromEnvironment(),
            Variable("XDG_SESSION_TYPE")};
}

DesktopKind DesktopSession::Kind() const
{
    std::istringstream names(Lower(currentDesktop));
    std::string name;
    while (std::getline(names, name, ':')) {
        for (const auto& [known, kind] : kDesktopNames) {
            if (name == known) {
                return kind;
            }
        }
    }
    if (!swaySocket.empty()) {
        return DesktopKind::Sway;
    }
    // Example: with no known desktop name and no SWAYSOCK, a DISPLAY of ":0" gives BareX11, while
    // an empty DISPLAY gives None.
    return display.empty() ? DesktopKind::None : DesktopKind::BareX11;
}
