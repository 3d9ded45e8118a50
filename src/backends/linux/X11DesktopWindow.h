#pragma once
// What an X display shows of a desktop: the window a desktop program draws the desktop in (a
// viewable window of type _NET_WM_WINDOW_TYPE_DESKTOP whose WM_CLASS names the program), and
// whether the X server is a Wayland compositor's (Xwayland), whose root window nobody sees. Only
// this display counts: a desktop of the same user on another display or seat is not this one.
#include <optional>
#include <string>

// The desktop window of the program whose WM_CLASS instance or class is `program` (case ignored),
// as an X window id; nothing when the display cannot be opened or shows none.
std::optional<unsigned long> FindDesktopWindow(const std::string& display,
                                               const std::string& program);

// Whether the program shows a viewable window on `display` that is not a desktop window (a file
// manager's window).
bool ShowsOtherWindows(const std::string& display, const std::string& program);

// Whether the X server of `display` is Xwayland (it offers the XWAYLAND extension); false when the
// display cannot be opened.
bool IsXwayland(const std::string& display);
