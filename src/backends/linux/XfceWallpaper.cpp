/*
 * Sets and reads the XFCE wallpaper by running xfconf-query on the xfce4-desktop channel through
 * the CommandRunner. Setting lists the existing picture properties, or builds one per monitor from
 * xrandr when none exist. It then writes each property's style and path and reads every path back.
 * reason_ keeps the first failure's reason and is cleared when setting starts. Reading returns the
 * first non-empty picture property in listing order.
 */
#include "backends/linux/XfceWallpaper.h"

#include <sstream>
#include <utility>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/DesktopText.h"
#include "backends/linux/ToolFailure.h"

namespace {

const char kChannel[] = "xfce4-desktop";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The "image-style" property beside a picture property.
std::string StyleProperty(const std::string& pictureProperty)
{
    // Replaces the last path segment: ".../workspace0/last-image" gives
    // ".../workspace0/image-style". With no slash, rfind gives npos, adding 1 wraps to 0, and the
    // result is just "image-style".
    return pictureProperty.substr(0, pictureProperty.rfind('/') + 1) + "image-style";
}

}  // namespace

XfceWallpaper::XfceWallpaper(CommandRunner& runner, SessionView session)
    : runner_(runner), session_(std::move(session))
{
}

std::vector<std::string> XfceWallpaper::PictureProperties()
{
    std::vector<std::string> properties;
    // The exit status is not checked here; whatever output the listing produced is scanned.
    const CommandResult result = runner_.Run({"xfconf-query", "-c", kChannel, "-l"});
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        // Both the current and the older property name are collected, so one monitor can
        // contribute two properties, and both are set.
        if (EndsWith(line, "/last-image") || EndsWith(line, "/image-path")) {
            properties.push_back(line);
        }
    }
    return properties;
}

std::vector<std::string> XfceWallpaper::MonitorNames()
{
    // "Monitors: 2", then one line per monitor ending in its output name:
    // " 0: +*eDP-1 1920/344x1080/194+0+0  eDP-1".
    std::vector<std::string> names;
    const CommandResult result = runner_.Run({"xrandr", "--listmonitors"});
    // A failed xrandr run is treated as empty output, which leads to the "0" fallback below.
    std::istringstream lines(result.Succeeded() ? result.output : "");
    std::string line;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.empty() || line.find(':') == std::string::npos ||
            line.rfind("Monitors:", 0) == 0) {
            continue;
        }
        // The last whitespace-separated word is the output name, "eDP-1" in the example above.
        names.push_back(line.substr(line.find_last_of(" \t") + 1));
    }
    if (names.empty()) {
        names.push_back("0");
    }
    return names;
}

bool XfceWallpaper::SetProperty(const std::string& property, const std::string& type,
                                const std::string& value)
{
    const std::vector<std::string> argv = {"xfconf-query", "-c", kChannel, "-p", property,
                                           "-n",           "-t", type,     "-s", value};
    const CommandResult result = runner_.Run(argv);
    // Only the first failure's reason is recorded; later failures leave it in place.
    if (reason_.empty()) {
        reason_ = ToolFailureReason(argv, result);
    }
    return result.Succeeded();
}

WallpaperStatus XfceWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    // When DesktopAbsence returns a status, the call ends at once with that status.
    if (const std::optional<WallpaperStatus> absent =
            DesktopAbsence(session_, WallpaperProgramOf(DesktopKind::Xfce), reason_)) {
        return *absent;
    }
    std::vector<std::string> properties = PictureProperties();
    // Fresh means no picture property existed yet. Properties for workspace 0 of each monitor are
    // then created, which the -n flag of SetProperty allows.
    const bool fresh = properties.empty();
    if (fresh) {
        for (const std::string& monitor : MonitorNames()) {
            properties.push_back("/backdrop/screen0/monitor" + monitor + "/workspace0/last-image");
        }
    }
    bool allSet = true;
    for (const std::string& property : properties) {
        // The desktop reloads only when the value changes, so it first sees an empty one.
        if (!fresh) {
            // The blanking write's result, and any reason it recorded, are dropped so they cannot
            // fail the run.
            SetProperty(property, "string", "");
            reason_.clear();
        }
        // Because the call comes before `&& allSet`, style and path are still written for every
        // property after an earlier failure.
        allSet = SetProperty(StyleProperty(property), "int", "2") && allSet;
        allSet = SetProperty(property, "string", picturePath) && allSet;
    }
    if (!allSet) {
        return WallpaperStatus::Failed;
    }
    // Properties are checked in order, and the first one that does not read back the path ends the
    // call with its reason.
    for (const std::string& property : properties) {
        if (!HoldsPicture(property, picturePath)) {
            return WallpaperStatus::Failed;
        }
    }
    return WallpaperStatus::Set;
}

bool XfceWallpaper::HoldsPicture(const std::string& property, const std::string& picturePath)
{
    const std::vector<std::string> argv = {"xfconf-query", "-c", kChannel, "-p", property};
    const CommandResult result = runner_.Run(argv);
    // The output is trimmed before comparing, so surrounding whitespace such as a trailing newline
    // does not count as a difference.
    if (result.Succeeded() && Trimmed(result.output) == picturePath) {
        return true;
    }
    reason_ = "xfdesktop の設定 " + property + " が新しい壁紙になっていません: " +
              (result.Succeeded() ? "\"" + Trimmed(result.output) + "\""
                                  : ToolFailureReason(argv, result));
    return false;
}

std::optional<std::string> XfceWallpaper::CurrentWallpaperPath()
{
    for (const std::string& property : PictureProperties()) {
        // A property whose read fails or comes back empty is passed over, and the next one is
        // tried.
        const CommandResult result = runner_.Run({"xfconf-query", "-c", kChannel, "-p", property});
        const std::string path = Trimmed(result.output);
        if (result.Succeeded() && !path.empty()) {
            return path;
        }
    }
    return std::nullopt;
}
