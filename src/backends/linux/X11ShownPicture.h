#pragma once
// What an X display shows where a desktop draws its wallpaper, compared at a few points spread
// over the screen with the picture tiled from the screen's top-left corner: the desktop's own
// window (points another window covers are left out, since an uncomposited server does not keep
// what lies under them), or else the picture the root window publishes in _XROOTPMAP_ID, where
// the desktops that draw on the root keep it.
#include <optional>
#include <string>

#include "imaging/MImage.h"

struct ShownComparison {
    int compared = 0;   // points that could be read
    int differing = 0;  // of those, the ones that do not show the picture
};

// Nothing when the display cannot be opened, or, without `desktopWindow`, when the root publishes
// no picture.
std::optional<ShownComparison> CompareShownPicture(const std::string& display,
                                                   std::optional<unsigned long> desktopWindow,
                                                   const MImage& tile);
