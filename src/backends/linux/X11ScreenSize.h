#pragma once
// The size of an X display's screen: its root window, which covers every monitor (and, under
// Wayland, the X server of the compositor covers every output in the same way).
#include <optional>
#include <string>

#include "backends/linux/ScreenTiledPicture.h"

// Nothing when the display cannot be opened.
std::optional<ScreenSize> X11ScreenSize(const std::string& displayName);
