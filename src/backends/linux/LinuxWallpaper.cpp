#include "backends/linux/LinuxWallpaper.h"

#include "backends/linux/GsettingsWallpaper.h"
#include "backends/linux/PcmanfmWallpaper.h"
#include "backends/linux/PlasmaWallpaper.h"
#include "backends/linux/SwayWallpaper.h"
#include "backends/linux/WallpaperFiles.h"
#include "backends/linux/X11RootWallpaper.h"
#include "backends/linux/XfceWallpaper.h"

namespace {

std::unique_ptr<WallpaperService> BackendFor(CommandRunner& runner, const DesktopSession& session)
{
    switch (session.Kind()) {
        case DesktopKind::Gnome:
            return std::make_unique<GsettingsWallpaper>(runner, GnomeLayout());
        case DesktopKind::Cinnamon:
            return std::make_unique<GsettingsWallpaper>(runner, CinnamonLayout());
        case DesktopKind::Mate:
            return std::make_unique<GsettingsWallpaper>(runner, MateLayout());
        case DesktopKind::Xfce:
            return std::make_unique<XfceWallpaper>(runner);
        case DesktopKind::Plasma:
            return std::make_unique<PlasmaWallpaper>(runner);
        case DesktopKind::Lxqt:
            return std::make_unique<PcmanfmWallpaper>(runner, "pcmanfm-qt");
        case DesktopKind::Lxde:
            return std::make_unique<PcmanfmWallpaper>(runner, "pcmanfm");
        case DesktopKind::Sway:
            return std::make_unique<SwayWallpaper>(runner, session.runtimeFolder);
        case DesktopKind::BareX11:
            return std::make_unique<X11RootWallpaper>(session.display);
        case DesktopKind::None:
            break;
    }
    return nullptr;
}

}  // namespace

LinuxWallpaper::LinuxWallpaper(CommandRunner& runner, const DesktopSession& session)
    : kind_(session.Kind()), backend_(BackendFor(runner, session))
{
}

LinuxWallpaper::~LinuxWallpaper() = default;

WallpaperStatus LinuxWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    if (!backend_) {
        return WallpaperStatus::NoDesktop;
    }
    // The root window gets pixels, not a file name, so it needs no fresh name.
    if (kind_ == DesktopKind::BareX11) {
        return backend_->SetTiledWallpaper(picturePath);
    }
    const std::optional<std::string> fresh = FreshWallpaperFile(picturePath);
    return fresh ? backend_->SetTiledWallpaper(*fresh) : WallpaperStatus::Failed;
}

std::optional<std::string> LinuxWallpaper::CurrentWallpaperPath()
{
    return backend_ ? backend_->CurrentWallpaperPath() : std::nullopt;
}
