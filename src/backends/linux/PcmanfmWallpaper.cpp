#include "backends/linux/PcmanfmWallpaper.h"

#include <unistd.h>

#include <utility>

#include "backends/linux/ToolFailure.h"

namespace {

// The name pcmanfm-qt's running instance owns on the session bus, whatever its profile.
const char kQtBusName[] = "org.pcmanfm.PCManFM";

// The command line of pcmanfm drawing the desktop ("pcmanfm --desktop --profile LXDE", also
// started by its full path), not of a file manager window or "--desktop-off".
const char kGtkDesktopCommand[] = "(^|/)pcmanfm (.* )?--desktop( |$)";

// pgrep's status when no process matched.
constexpr int kPgrepNoMatch = 1;

}  // namespace

PcmanfmWallpaper::PcmanfmWallpaper(CommandRunner& runner, PcmanfmFlavour flavour,
                                   ScreenSizeSource screen)
    : runner_(runner), flavour_(flavour), screen_(std::move(screen))
{
}

bool PcmanfmWallpaper::QtDesktopRunning()
{
    // Prints "   boolean true" when the name has an owner.
    const CommandResult result =
        runner_.Run({"dbus-send", "--session", "--dest=org.freedesktop.DBus", "--type=method_call",
                     "--print-reply=literal", "/org/freedesktop/DBus",
                     "org.freedesktop.DBus.NameHasOwner", std::string("string:") + kQtBusName});
    return result.Succeeded() && result.output.find("true") != std::string::npos;
}

bool PcmanfmWallpaper::GtkDesktopRunning()
{
    const CommandResult result =
        runner_.Run({"pgrep", "-u", std::to_string(getuid()), "-f", kGtkDesktopCommand});
    // Only a search that ran and found nothing says so; without pgrep the request is still made.
    return !(result.started && result.exitStatus == kPgrepNoMatch);
}

bool PcmanfmWallpaper::DesktopRunning()
{
    return flavour_ == PcmanfmFlavour::Qt ? QtDesktopRunning() : GtkDesktopRunning();
}

WallpaperStatus PcmanfmWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    const bool qt = flavour_ == PcmanfmFlavour::Qt;
    const std::string program = qt ? "pcmanfm-qt" : "pcmanfm";
    if (!DesktopRunning()) {
        reason_ = program + " のデスクトップが動いていません。";
        return WallpaperStatus::NoDesktop;
    }
    if (qt) {
        // Where the screen's size is unknown, the picture itself is tiled: right until a restart.
        if (const std::optional<ScreenSize> screen = screen_()) {
            TileBmpToScreen(picturePath, *screen);
        }
    }
    // The "=" forms keep the path one option value whatever it starts with.
    const std::vector<std::string> argv = {program, "--set-wallpaper=" + picturePath,
                                           "--wallpaper-mode=tile"};
    const CommandResult result = runner_.Run(argv);
    if (!result.Succeeded()) {
        reason_ = ToolFailureReason(argv, result);
        return WallpaperStatus::Failed;
    }
    return WallpaperStatus::Set;
}
