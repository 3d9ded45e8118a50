#include "backends/linux/CompositorScreenSize.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "backends/linux/GVariantText.h"
#include "backends/linux/PlasmaScript.h"
#include "backends/linux/ToolFailure.h"

namespace {

// mutter's "layout-mode" property: monitors placed in logical (scaled) or in physical pixels.
constexpr double kLogicalLayout = 1;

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

double NumberOf(const GVariantNode* node)
{
    const std::optional<double> number = node != nullptr ? node->Number() : std::nullopt;
    return number ? *number : -1;
}

// The current mode (width, height) of the monitor named `connector` in GetCurrentState's list of
// monitors: ((connector, vendor, product, serial), [(id, width, height, rate, scale, scales,
// properties)], properties).
std::optional<std::pair<double, double>> CurrentMode(const GVariantNode& monitors,
                                                     const std::string& connector)
{
    for (const GVariantNode& monitor : monitors.items) {
        const GVariantNode* spec = monitor.Item(0);
        const GVariantNode* modes = monitor.Item(1);
        if (spec == nullptr || modes == nullptr || spec->Item(0) == nullptr ||
            spec->Item(0)->text != connector) {
            continue;
        }
        for (const GVariantNode& mode : modes->items) {
            const GVariantNode* properties = mode.Item(6);
            const GVariantNode* current =
                properties != nullptr ? properties->Lookup("is-current") : nullptr;
            if (current != nullptr && current->text == "true") {
                return std::make_pair(NumberOf(mode.Item(1)), NumberOf(mode.Item(2)));
            }
        }
    }
    return std::nullopt;
}

// The bounding box of GetCurrentState's logical monitors: (x, y, scale, transform, primary,
// [(connector, vendor, product, serial)], properties).
std::optional<ScreenSize> MutterLayoutSize(const GVariantNode& state)
{
    const GVariantNode* monitors = state.Item(1);
    const GVariantNode* logicalMonitors = state.Item(2);
    const GVariantNode* properties = state.Item(3);
    if (monitors == nullptr || logicalMonitors == nullptr) {
        return std::nullopt;
    }
    const GVariantNode* layoutMode =
        properties != nullptr ? properties->Lookup("layout-mode") : nullptr;
    const bool logical = layoutMode != nullptr && NumberOf(layoutMode) == kLogicalLayout;
    Box box;
    for (const GVariantNode& place : logicalMonitors->items) {
        const GVariantNode* shown = place.Item(5);
        const GVariantNode* first = shown != nullptr ? shown->Item(0) : nullptr;
        const GVariantNode* connector = first != nullptr ? first->Item(0) : nullptr;
        const double scale = NumberOf(place.Item(2));
        const double transform = NumberOf(place.Item(3));
        if (connector == nullptr || scale <= 0 || transform < 0) {
            return std::nullopt;
        }
        std::optional<std::pair<double, double>> size = CurrentMode(*monitors, connector->text);
        if (!size || size->first < 1 || size->second < 1) {
            return std::nullopt;
        }
        // Odd transforms turn the monitor by 90 or 270 degrees.
        if (static_cast<long>(transform) % 2 == 1) {
            std::swap(size->first, size->second);
        }
        if (logical) {
            size->first /= scale;
            size->second /= scale;
        }
        box.Add(NumberOf(place.Item(0)), NumberOf(place.Item(1)), size->first, size->second);
    }
    return box.Size();
}

}  // namespace

ScreenReading MutterScreenSize(CommandRunner& runner)
{
    const std::vector<std::string> argv = {"gdbus",
                                           "call",
                                           "--session",
                                           "--dest",
                                           "org.gnome.Mutter.DisplayConfig",
                                           "--object-path",
                                           "/org/gnome/Mutter/DisplayConfig",
                                           "--method",
                                           "org.gnome.Mutter.DisplayConfig.GetCurrentState"};
    const CommandResult result = runner.Run(argv);
    if (!result.Succeeded()) {
        return {std::nullopt, ToolFailureReason(argv, result)};
    }
    const std::optional<GVariantNode> state = ParseGVariantText(result.output);
    const std::optional<ScreenSize> size = state ? MutterLayoutSize(*state) : std::nullopt;
    if (!size) {
        return {std::nullopt,
                "mutter の画面構成（GetCurrentState）から画面の大きさを読めませんでした。"};
    }
    return {size, ""};
}

ScreenReading PlasmaScreenSize(CommandRunner& runner)
{
    const std::vector<std::string> argv = PlasmaScriptCommand(
        "var out = ''; for (var i = 0; i < screenCount; i++) { var g = screenGeometry(i); "
        "out += g.x + ' ' + g.y + ' ' + g.width + ' ' + g.height + ' '; } print(out);");
    const CommandResult result = runner.Run(argv);
    if (!result.Succeeded()) {
        return {std::nullopt, ToolFailureReason(argv, result)};
    }
    std::istringstream numbers(result.output);
    Box box;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    while (numbers >> x >> y >> width >> height) {
        box.Add(x, y, width, height);
    }
    const std::optional<ScreenSize> size = box.Size();
    if (!size || !numbers.eof()) {
        return {std::nullopt, "plasmashell から画面の大きさを読めませんでした。"};
    }
    return {size, ""};
}
