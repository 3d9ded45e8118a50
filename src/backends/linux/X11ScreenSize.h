#pragma once
// The size of an X display's screen: its root window, which covers every monitor (and, under
// Wayland, the X server of the compositor covers every output in the same way).
#include <string>

#include "backends/linux/ScreenTiledPicture.h"

// No size, and why, when the display is not set or cannot be opened (refused authorization too).
ScreenReading X11ScreenSize(const std::string& displayName);
