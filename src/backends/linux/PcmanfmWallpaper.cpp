#include "backends/linux/PcmanfmWallpaper.h"

#include "backends/linux/ToolFailure.h"

namespace {

// The name pcmanfm-qt's running instance owns on the session bus, whatever its profile.
const char kQtBusName[] = "org.pcmanfm.PCManFM";

}  // namespace

PcmanfmWallpaper::PcmanfmWallpaper(CommandRunner& runner, PcmanfmFlavour flavour)
    : runner_(runner), flavour_(flavour)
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

WallpaperStatus PcmanfmWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    const bool qt = flavour_ == PcmanfmFlavour::Qt;
    if (qt && !QtDesktopRunning()) {
        reason_ = "pcmanfm-qt のデスクトップが動いていません。";
        return WallpaperStatus::NoDesktop;
    }
    // The "=" forms keep the path one option value whatever it starts with.
    const std::vector<std::string> argv = {
        qt ? "pcmanfm-qt" : "pcmanfm", "--set-wallpaper=" + picturePath, "--wallpaper-mode=tile"};
    const CommandResult result = runner_.Run(argv);
    if (!result.Succeeded()) {
        reason_ = ToolFailureReason(argv, result);
        return WallpaperStatus::Failed;
    }
    return WallpaperStatus::Set;
}
