/*
 * Opens the display just long enough to read its default screen's width and height in pixels, and
 * returns a reason instead when no display is named or the connection fails.
 */
#include "backends/linux/X11ScreenSize.h"

#include <X11/Xlib.h>

ScreenReading X11ScreenSize(const std::string& displayName)
{
    if (displayName.empty()) {
        return {std::nullopt,
                "画面の大きさを知る X ディスプレイがありません（DISPLAY が設定されていません）。"};
    }
    // Xlib itself writes why a connection was refused ("Authorization required, ...").
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        return {std::nullopt, "X ディスプレイ " + displayName + " に接続できませんでした。"};
    }
    const int screen = DefaultScreen(display);
    const ScreenSize size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    XCloseDisplay(display);
    return {size, ""};
}
