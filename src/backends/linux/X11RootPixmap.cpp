/*
 * Reads the pixmap id a client published in a root window property, and checks whether a pixmap
 * can serve as a picture of a screen. Both helpers only query the server and free nothing they are
 * given.
 */
#include "backends/linux/X11RootPixmap.h"

#include <X11/Xatom.h>

Pixmap RootPixmapProperty(Display* display, Window root, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    Pixmap pixmap = None;
    // Asks for exactly one 32-bit item of type PIXMAP. A property of another type, format or
    // length yields None rather than a misread id.
    if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                           &after, &value) == Success &&
        type == XA_PIXMAP && format == 32 && count == 1 && value != nullptr) {
        pixmap = *reinterpret_cast<Pixmap*>(value);
    }
    // Whatever buffer Xlib returned is freed, including when the checks above rejected its
    // contents.
    if (value != nullptr) {
        XFree(value);
    }
    return pixmap;
}

std::optional<PixmapSize> ScreenPictureSize(Display* display, int screen, Pixmap pixmap)
{
    Window ignoredRoot = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    // XGetGeometry returns 0 when the id names no drawable. The depth must equal the screen's so
    // the pixmap can be read with the default visual, and 32767 is the largest size an X dimension
    // allows.
    if (pixmap == None || DefaultVisual(display, screen)->c_class != TrueColor ||
        XGetGeometry(display, pixmap, &ignoredRoot, &x, &y, &width, &height, &border, &depth) ==
            0 ||
        static_cast<int>(depth) != DefaultDepth(display, screen) || width < 1 || height < 1 ||
        width > 32767 || height > 32767) {
        return std::nullopt;
    }
    return PixmapSize{static_cast<int>(width), static_cast<int>(height)};
}
