/*
 * Samples a grid of screen points and counts how many differ from the tile repeated from the
 * screen's top-left corner. The source is the desktop window when one is given, read only where no
 * viewable top-level window stacked above its own top-level covers the point. Otherwise it is the
 * pixmap in _XROOTPMAP_ID. Errors are ignored for the whole run and flushed with XSync before the
 * previous handler returns, so a vanished window only leaves points unread. The result holds
 * counts of compared and differing points, or nothing when the display, the tile or the source is
 * unusable.
 */
#include "backends/linux/X11ShownPicture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <vector>

#include "backends/linux/X11RootPixmap.h"
#include "backends/linux/X11TrueColour.h"

namespace {

// The points compared: a grid of this many columns and rows over the screen.
constexpr int kColumns = 7;
// With 7 columns and 5 rows, at most 35 points are compared.
constexpr int kRows = 5;

// A window that goes away while it is read only means its points are not compared.
int IgnoreError(Display*, XErrorEvent*)
{
    // Returning instead of exiting lets the failing request give a null or zero result to its
    // caller.
    return 0;
}

struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Right and bottom are exclusive, so an area from left 0 to right 100 holds x 0 through 99.
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The top-level window (a child of the root) that holds `window`.
Window TopLevelOf(Display* display, Window window)
{
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        // When the tree cannot be queried, the window itself is taken as its top-level.
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
            return window;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // The climb stops once the parent is the root, so the result is a direct child of the
        // root, such as a frame that holds the window.
        if (parent == root || parent == None) {
            return window;
        }
        window = parent;
    }
}

// The screen areas of the viewable top-level windows stacked above `below`.
std::vector<Area> AreasAbove(Display* display, Window below)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Area> areas;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return areas;
    }
    // XQueryTree lists the root's children in stacking order, bottom first. `above` is set only
    // after a window's own check, so `below` itself is never collected and only the windows after
    // it are.
    bool above = false;  // children come bottom first
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (above && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            const int border = attributes.border_width;
            // The area includes the border on both sides, because x and y give the outer corner of
            // the border relative to the root.
            areas.push_back({attributes.x, attributes.y,
                             attributes.x + attributes.width + 2 * border,
                             attributes.y + attributes.height + 2 * border});
        }
        above = above || children[i] == below;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return areas;
}

// Where to read: a drawable, its visual, and where its top-left corner lies on the screen.
struct Source {
    Drawable drawable = None;
    Visual* visual = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<Area> covered;
};

std::optional<Source> WindowSource(Display* display, Window window)
{
    XWindowAttributes attributes{};
    Window child = None;
    Source source;
    // Only TrueColor visuals are accepted, because pixels are compared through their colour masks.
    // source.x and source.y become the window's origin in root coordinates.
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.visual->c_class != TrueColor ||
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &source.x,
                              &source.y, &child) == 0) {
        return std::nullopt;
    }
    source.drawable = window;
    source.visual = attributes.visual;
    source.width = attributes.width;
    source.height = attributes.height;
    // The covering areas are gathered once here and reused for every point.
    source.covered = AreasAbove(display, TopLevelOf(display, window));
    return source;
}

std::optional<Source> RootPictureSource(Display* display)
{
    const int screen = DefaultScreen(display);
    const Pixmap pixmap = RootPixmapProperty(display, DefaultRootWindow(display),
                                             XInternAtom(display, "_XROOTPMAP_ID", False));
    // A pixmap that fails the visual, depth or size checks gives no source. The root picture
    // starts at 0,0 and nothing is treated as covering it.
    const std::optional<PixmapSize> size = ScreenPictureSize(display, screen, pixmap);
    if (!size) {
        return std::nullopt;
    }
    return Source{pixmap, DefaultVisual(display, screen), 0, 0, size->width, size->height, {}};
}

ShownComparison Compare(Display* display, const Source& source, const MImage& tile)
{
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    // Only the colour bits are compared, so other bits in the read pixel do not count as
    // differences.
    const unsigned long colourBits =
        source.visual->red_mask | source.visual->green_mask | source.visual->blue_mask;
    ShownComparison comparison;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Points inside the screen, away from its edges.
            const int x = (2 * column + 1) * width / (2 * kColumns);
            const int y = (2 * row + 1) * height / (2 * kRows);
            const int sourceX = x - source.x;
            const int sourceY = y - source.y;
            // A point outside the source, or under a window above it, counts as covered. It is
            // skipped and not counted as compared.
            bool covered =
                sourceX < 0 || sourceY < 0 || sourceX >= source.width || sourceY >= source.height;
            for (const Area& area : source.covered) {
                covered = covered || area.Holds(x, y);
            }
            XImage* image = covered ? nullptr
                                    : XGetImage(display, source.drawable, sourceX, sourceY, 1, 1,
                                                AllPlanes, ZPixmap);
            // A read that failed, for example because the window went away, also skips the point.
            if (image == nullptr) {
                continue;
            }
            const unsigned long shown = XGetPixel(image, 0, 0) & colourBits;
            XDestroyImage(image);
            // The tile repeats from screen 0,0, so screen x 137 on a 100-wide tile reads tile
            // column 37.
            const std::uint8_t* want =
                tile.pixels.begin() + tile.PixelOffset(x % tile.width, y % tile.height);
            ++comparison.compared;
            // The expected pixel comes from the tile's bytes through the same visual, so both
            // sides hold only masked colour bits.
            comparison.differing += shown != TrueColourPixel(want, source.visual) ? 1 : 0;
        }
    }
    return comparison;
}

}  // namespace

std::optional<ShownComparison> CompareShownPicture(const std::string& display,
                                                   std::optional<unsigned long> desktopWindow,
                                                   const MImage& tile)
{
    if (display.empty() || tile.width < 1 || tile.height < 1) {
        return std::nullopt;
    }
    const DisplayHandle connection(XOpenDisplay(display.c_str()));
    if (!connection) {
        return std::nullopt;
    }
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const std::optional<Source> source = desktopWindow
                                             ? WindowSource(connection.get(), *desktopWindow)
                                             : RootPictureSource(connection.get());
    std::optional<ShownComparison> comparison;
    if (source) {
        comparison = Compare(connection.get(), *source, tile);
    }
    // XSync collects any pending errors while IgnoreError is still installed, before the previous
    // handler is restored.
    XSync(connection.get(), False);
    XSetErrorHandler(previous);
    return comparison;
}
