/*
 * Reads the desktop's size on GNOME and Plasma sessions by asking the compositor over the session
 * bus, then reduces every monitor rectangle to one bounding box. On the mutter path,
 * GetCurrentState is called and MutterLayoutSize walks the logical monitors, finding each one's
 * current mode through CurrentMode and then turning and scaling it. On the Plasma path, a script
 * inside plasmashell prints four numbers per screen. Both paths feed Box, whose Size rounds and
 * bounds the result. A failure gives no size, together with either the bus's own reason or a fixed
 * message.
 */
#include "backends/linux/CompositorScreenSize.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "backends/linux/PlasmaScript.h"

namespace {

// mutter's "layout-mode" property: monitors placed in logical (scaled) or in physical pixels.
constexpr guint32 kLogicalLayout = 1;

// Grows to cover every rectangle added. The first Add sets all four edges, since the zero defaults
// would otherwise pull the box toward the origin. Example: adding (0,0,1920,1080) and then
// (1920,0,1280,1024) gives a 3200×1080 box.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool empty = true;

    void Add(double x, double y, double width, double height)
    {
        left = empty ? x : std::min(left, x);
        top = empty ? y : std::min(top, y);
        right = empty ? x + width : std::max(right, x + width);
        bottom = empty ? y + height : std::max(bottom, y + height);
        empty = false;
    }

    // Each side is rounded to the nearest whole pixel and must lie between 1 and 32767; an empty
    // box also gives nothing.
    std::optional<ScreenSize> Size() const
    {
        const long width = std::lround(right - left);
        const long height = std::lround(bottom - top);
        if (empty || width < 1 || height < 1 || width > 32767 || height > 32767) {
            return std::nullopt;
        }
        return ScreenSize{static_cast<int>(width), static_cast<int>(height)};
    }
};

// GetCurrentState's answer: serial, monitors, logical monitors, properties.
constexpr char kStateType[] = "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})";

// The current mode (width, height) of the monitor named `connector` in GetCurrentState's list of
// monitors: ((connector, vendor, product, serial), [(id, width, height, rate, scale, scales,
// properties)], properties).
std::optional<std::pair<double, double>> CurrentMode(GVariant* monitors,
                                                     const std::string& connector)
{
    // Only a mode whose properties carry is-current set to true counts. A matching monitor with no
    // such mode lets the search go on, and it ends in nothing.
    const gsize count = g_variant_n_children(monitors);
    for (gsize m = 0; m < count; ++m) {
        const BusValue monitor(g_variant_get_child_value(monitors, m));
        const gchar* name = nullptr;
        g_variant_get_child(monitor.get(), 0, "(&ssss)", &name, nullptr, nullptr, nullptr);
        if (connector != name) {
            continue;
        }
        const BusValue modes(g_variant_get_child_value(monitor.get(), 1));
        const gsize modeCount = g_variant_n_children(modes.get());
        for (gsize i = 0; i < modeCount; ++i) {
            gint32 width = 0;
            gint32 height = 0;
            GVariant* properties = nullptr;
            g_variant_get_child(modes.get(), i, "(siiddad@a{sv})", nullptr, &width, &height,
                                nullptr, nullptr, nullptr, &properties);
            // The '@' format hands back a reference the caller owns, so it is wrapped at once,
            // before the lookup that may return early.
            const BusValue ownedProperties(properties);
            gboolean current = FALSE;
            if (g_variant_lookup(properties, "is-current", "b", &current) && current) {
                return std::make_pair(double(width), double(height));
            }
        }
    }
    return std::nullopt;
}

// The bounding box of GetCurrentState's logical monitors: (x, y, scale, transform, primary,
// [(connector, vendor, product, serial)], properties).
std::optional<ScreenSize> MutterLayoutSize(GVariant* state)
{
    const BusValue monitors(g_variant_get_child_value(state, 1));
    const BusValue logicalMonitors(g_variant_get_child_value(state, 2));
    const BusValue properties(g_variant_get_child_value(state, 3));
    guint32 layoutMode = 0;
    // When layout-mode is missing or not logical, the mode sizes are used as physical pixels,
    // without division by the scale.
    const bool logical = g_variant_lookup(properties.get(), "layout-mode", "u", &layoutMode) &&
                         layoutMode == kLogicalLayout;
    Box box;
    const gsize count = g_variant_n_children(logicalMonitors.get());
    for (gsize i = 0; i < count; ++i) {
        gint32 x = 0;
        gint32 y = 0;
        double scale = 0;
        guint32 transform = 0;
        GVariant* shown = nullptr;
        g_variant_get_child(logicalMonitors.get(), i, "(iidub@a(ssss)a{sv})", &x, &y, &scale,
                            &transform, nullptr, &shown, nullptr);
        const BusValue ownedShown(shown);
        // A logical monitor that shows no monitor, or that has a scale of zero or less, fails the
        // whole reading; skipping it would give a box smaller than the screen.
        if (g_variant_n_children(shown) == 0 || scale <= 0) {
            return std::nullopt;
        }
        const gchar* connector = nullptr;
        // Only the first listed monitor's connector decides this logical monitor's size.
        g_variant_get_child(shown, 0, "(&ssss)", &connector, nullptr, nullptr, nullptr);
        std::optional<std::pair<double, double>> size = CurrentMode(monitors.get(), connector);
        if (!size || size->first < 1 || size->second < 1) {
            return std::nullopt;
        }
        // Odd transforms turn the monitor by 90 or 270 degrees.
        if (transform % 2 == 1) {
            std::swap(size->first, size->second);
        }
        // Example: a 3840×2160 mode with transform 1 is first swapped to 2160×3840, then at scale
        // 2 in logical mode covers 1080×1920 layout units.
        if (logical) {
            size->first /= scale;
            size->second /= scale;
        }
        box.Add(x, y, size->first, size->second);
    }
    return box.Size();
}

}  // namespace

ScreenReading MutterScreenSize(SessionBus& bus)
{
    const BusValue state =
        bus.Call({"org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                  "org.gnome.Mutter.DisplayConfig", "GetCurrentState"},
                 nullptr, kStateType);
    if (!state) {
        return {std::nullopt, bus.Failure()};
    }
    const std::optional<ScreenSize> size = MutterLayoutSize(state.get());
    if (!size) {
        return {std::nullopt,
                "mutter の画面構成（GetCurrentState）から画面の大きさを読めませんでした。"};
    }
    return {size, ""};
}

ScreenReading PlasmaScreenSize(SessionBus& bus)
{
    // The script prints "x y width height " for each screen on one line, for example "0 0 1920
    // 1080 1920 0 1280 1024 ".
    const std::optional<std::string> printed = EvaluatePlasmaScript(
        bus,
        "var out = ''; for (var i = 0; i < screenCount; i++) { var g = screenGeometry(i); "
        "out += g.x + ' ' + g.y + ' ' + g.width + ' ' + g.height + ' '; } print(out);");
    if (!printed) {
        return {std::nullopt, bus.Failure()};
    }
    std::istringstream numbers(*printed);
    Box box;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    while (numbers >> x >> y >> width >> height) {
        box.Add(x, y, width, height);
    }
    const std::optional<ScreenSize> size = box.Size();
    // eof is set only when reading stopped at the end of the text. A word that is not a number
    // stops reading before the end and fails the result, even when some screens were already
    // added.
    if (!size || !numbers.eof()) {
        return {std::nullopt, "plasmashell から画面の大きさを読めませんでした。"};
    }
    return {size, ""};
}
