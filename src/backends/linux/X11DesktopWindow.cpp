/*
 * Opens its own connection to an X display and walks the window tree two levels below the root for
 * a shown window whose class hint names a program, with or without the desktop window type. A
 * temporary error handler swallows errors from windows that vanish during the search, and it is
 * removed only after XSync has delivered them. IsXwayland opens a connection of its own and tells
 * an Xwayland server by its extension or by the names of its RandR outputs.
 */
#include "backends/linux/X11DesktopWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <strings.h>

#include <memory>
#include <string_view>
#include <vector>

#include "backends/linux/X11RootPixmap.h"

namespace {

// Window managers put a frame around most top-level windows, so a client window is a child of
// the root or of a frame: two levels are searched.
constexpr int kSearchDepth = 2;

// A window that goes away while it is looked at only means it is not the one.
int IgnoreError(Display*, XErrorEvent*)
{
    // Returning lets the search go on instead of Xlib's default handler ending the process.
    return 0;
}

std::vector<Window> Children(Display* display, Window window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> list;
    // A failed query, as for a window already gone, gives an empty list.
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
        list.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return list;
}

bool HasDesktopType(Display* display, Window window)
{
    const Atom typeProperty = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom desktop = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    bool found = false;
    // Reads at most 16 atoms of the type list; only atom data of format 32 is accepted for the
    // cast below.
    if (XGetWindowProperty(display, window, typeProperty, 0, 16, False, XA_ATOM, &type, &format,
                           &count, &after, &value) == Success &&
        type == XA_ATOM && format == 32 && value != nullptr) {
        // Xlib hands format-32 data back as an array of longs, the size of Atom.
        const auto* atoms = reinterpret_cast<const Atom*>(value);
        for (unsigned long i = 0; i < count && !found; ++i) {
            found = atoms[i] == desktop;
        }
    }
    if (value != nullptr) {
        XFree(value);
    }
    return found;
}

bool NamesProgram(Display* display, Window window, const std::string& program)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return false;
    }
    // Either the instance name or the class may match, ignoring case, so "pcmanfm" matches the
    // class "Pcmanfm".
    const bool named =
        (hint.res_name != nullptr && strcasecmp(hint.res_name, program.c_str()) == 0) ||
        (hint.res_class != nullptr && strcasecmp(hint.res_class, program.c_str()) == 0);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return named;
}

bool IsShown(Display* display, Window window)
{
    XWindowAttributes attributes{};
    // IsViewable needs the window and all its ancestors mapped.
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

enum class Kind { Desktop, Other };

std::optional<Window> Search(Display* display, Window parent, const std::string& program, Kind kind,
                             int depth)
{
    for (const Window window : Children(display, parent)) {
        if (NamesProgram(display, window, program) && IsShown(display, window) &&
            HasDesktopType(display, window) == (kind == Kind::Desktop)) {
            return window;
        }
        // Depth 2 covers the root's children and their children, which reaches a client inside a
        // frame.
        if (depth > 1) {
            if (const std::optional<Window> found =
                    Search(display, window, program, kind, depth - 1)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::optional<Window> SearchDisplay(const std::string& display, const std::string& program,
                                    Kind kind)
{
    if (display.empty()) {
        return std::nullopt;
    }
    // DisplayHandle closes the connection on every return.
    const DisplayHandle connection(XOpenDisplay(display.c_str()));
    if (!connection) {
        return std::nullopt;
    }
    // The handler is process-wide, so the previous one is put back afterwards.
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    const std::optional<Window> found =
        Search(connection.get(), DefaultRootWindow(connection.get()), program, kind, kSearchDepth);
    // X reports errors asynchronously, so XSync makes them arrive while IgnoreError is still
    // installed.
    XSync(connection.get(), False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace

std::optional<unsigned long> FindDesktopWindow(const std::string& display,
                                               const std::string& program)
{
    return SearchDisplay(display, program, Kind::Desktop);
}

bool ShowsOtherWindows(const std::string& display, const std::string& program)
{
    // True when the program shows a window that is not its desktop.
    return SearchDisplay(display, program, Kind::Other).has_value();
}

bool IsXwayland(const std::string& display)
{
    if (display.empty()) {
        return false;
    }
    const DisplayHandle connection(XOpenDisplay(display.c_str()));
    if (!connection) {
        return false;
    }
    // Xwayland from 23.1 offers its own extension; earlier ones (Debian 12's 22.1) are known by
    // the names of their RandR outputs, "XWAYLAND0" and on.
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(connection.get(), "XWAYLAND", &opcode, &event, &error) != 0) {
        return true;
    }
    // Without RandR there are no output names to look at, so the server counts as not Xwayland.
    if (XRRQueryExtension(connection.get(), &event, &error) == 0) {
        return false;
    }
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(connection.get(), DefaultRootWindow(connection.get()));
    if (resources == nullptr) {
        return false;
    }
    bool xwayland = false;
    for (int i = 0; i < resources->noutput && !xwayland; ++i) {
        if (XRROutputInfo* output =
                XRRGetOutputInfo(connection.get(), resources, resources->outputs[i])) {
            // Output names are not null-terminated, so their length bounds the view; "XWAYLAND0"
            // matches and "HDMI-1" does not.
            xwayland = std::string_view(output->name, static_cast<std::size_t>(output->nameLen))
                           .starts_with("XWAYLAND");
            XRRFreeOutputInfo(output);
        }
    }
    XRRFreeScreenResources(resources);
    return xwayland;
}
