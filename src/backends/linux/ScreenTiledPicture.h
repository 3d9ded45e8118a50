#pragma once
// A picture tiled to the size of the whole screen, for desktops that scale a small picture over
// a monitor instead of repeating it: handed such a picture with a 1:1 style, they show the tile
// exactly, from the top-left corner of the screen and continuous across every monitor.
#include <functional>
#include <optional>
#include <string>

struct ScreenSize {
    int width = 0;  // the bounding box of every monitor, in pixels
    int height = 0;
};

// What a screen-size source found: the size, or why it cannot be told (for the user's message).
struct ScreenReading {
    std::optional<ScreenSize> size;
    std::string failure;
};

// Reads the screen's size now.
using ScreenSizeSource = std::function<ScreenReading()>;

// Replaces the 24-bit BMP file at `path` (a new file renamed over it, so another name linked to
// the old file keeps the old picture) with its picture repeated from the top-left over `screen`.
// False, with the file as it was, when it cannot be read, the size is out of range or the new
// file cannot be written.
bool TileBmpToScreen(const std::string& path, ScreenSize screen);

// Reads the screen's size from `screen` and tiles the picture at `path` to it: "" when done, else
// why not, for the user's message.
std::string TileBmpToScreenNow(const std::string& path, const ScreenSizeSource& screen);
