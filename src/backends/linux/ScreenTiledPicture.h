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

// The screen's size now, or nothing when it cannot be told.
using ScreenSizeSource = std::function<std::optional<ScreenSize>()>;

// Replaces the 24-bit BMP file at `path` (a new file renamed over it, so another name linked to
// the old file keeps the old picture) with its picture repeated from the top-left over `screen`.
// False, with the file as it was, when it cannot be read, the size is out of range or the new
// file cannot be written.
bool TileBmpToScreen(const std::string& path, ScreenSize screen);
