#pragma once
// The root window's picture as X clients publish it: the pixmap named by a root property
// (`_XROOTPMAP_ID`, `ESETROOT_PMAP_ID`) and whether a pixmap is a picture of the screen, and the
// connection handle the X helpers of this folder share.
#include <X11/Xlib.h>

#include <memory>
#include <optional>

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// The pixmap id stored in the root property `property`, or None.
Pixmap RootPixmapProperty(Display* display, Window root, Atom property);

struct PixmapSize {
    int width = 0;
    int height = 0;
};

// The size of `pixmap` when it can hold a picture of `screen`: the screen's visual is TrueColor
// and the pixmap has the screen's depth and a size from 1 to 32767 each way; otherwise (a pixmap
// whose owner is gone included) nothing.
std::optional<PixmapSize> ScreenPictureSize(Display* display, int screen, Pixmap pixmap);
