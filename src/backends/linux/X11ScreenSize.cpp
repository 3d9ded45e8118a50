#include "backends/linux/X11ScreenSize.h"

#include <X11/Xlib.h>

std::optional<ScreenSize> X11ScreenSize(const std::string& displayName)
{
    if (displayName.empty()) {
        return std::nullopt;
    }
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        return std::nullopt;
    }
    const int screen = DefaultScreen(display);
    const ScreenSize size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    XCloseDisplay(display);
    return size;
}
