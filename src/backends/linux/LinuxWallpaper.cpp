#include "backends/linux/LinuxWallpaper.h"

#include "backends/linux/CompositorScreenSize.h"
#include "backends/linux/GsettingsWallpaper.h"
#include "backends/linux/PcmanfmWallpaper.h"
#include "backends/linux/PlasmaWallpaper.h"
#include "backends/linux/SavedWallpaperNames.h"
#include "backends/linux/SwayWallpaper.h"
#include "backends/linux/WallpaperFiles.h"
#include "backends/linux/X11RootWallpaper.h"
#include "backends/linux/X11ScreenSize.h"
#include "backends/linux/XfceWallpaper.h"

namespace {

std::unique_ptr<WallpaperService> BackendFor(CommandRunner& runner, const DesktopSession& session)
{
    const std::string display = session.display;
    const ScreenSizeSource x11Screen = [display] { return X11ScreenSize(display); };
    // A Wayland compositor's X server (Xwayland) is not the screen: the compositor is asked.
    const bool wayland = session.OnWayland();
    const ScreenSizeSource gnomeScreen =
        wayland ? ScreenSizeSource([&runner] { return MutterScreenSize(runner); }) : x11Screen;
    const ScreenSizeSource plasmaScreen =
        wayland ? ScreenSizeSource([&runner] { return PlasmaScreenSize(runner); }) : x11Screen;
    switch (session.Kind()) {
        case DesktopKind::Gnome:
            return std::make_unique<GsettingsWallpaper>(runner, GnomeLayout(), gnomeScreen);
        case DesktopKind::Cinnamon:
            return std::make_unique<GsettingsWallpaper>(runner, CinnamonLayout(), x11Screen);
        case DesktopKind::Mate:
            return std::make_unique<GsettingsWallpaper>(runner, MateLayout(), x11Screen);
        case DesktopKind::Xfce:
            return std::make_unique<XfceWallpaper>(runner);
        case DesktopKind::Plasma:
            return std::make_unique<PlasmaWallpaper>(runner, plasmaScreen);
        case DesktopKind::Lxqt:
            return std::make_unique<PcmanfmWallpaper>(runner, PcmanfmFlavour::Qt, x11Screen);
        case DesktopKind::Lxde:
            return std::make_unique<PcmanfmWallpaper>(runner, PcmanfmFlavour::Gtk, x11Screen);
        case DesktopKind::Sway:
            return std::make_unique<SwayWallpaper>(runner, session.runtimeFolder);
        case DesktopKind::BareX11:
        case DesktopKind::None:
            break;
    }
    return nullptr;
}

}  // namespace

LinuxWallpaper::LinuxWallpaper(CommandRunner& runner, const DesktopSession& session,
                               const std::string& rootSnapshot)
    : runner_(runner),
      configHome_(session.configHome),
      kind_(session.Kind()),
      onWayland_(session.OnWayland()),
      backend_(BackendFor(runner, session))
{
    // A Wayland compositor's display (sway's too) is its own X server for X programs, whose root
    // window nobody sees.
    if (!session.display.empty() && kind_ != DesktopKind::Sway && !onWayland_) {
        root_ = std::make_unique<X11RootWallpaper>(session.display, rootSnapshot);
    }
}

LinuxWallpaper::~LinuxWallpaper() = default;

WallpaperStatus LinuxWallpaper::SetOnRootWindow(const std::string& picturePath)
{
    if (!root_) {
        reason_ = "壁紙を表示する画面がありません（DISPLAY が設定されていません）。";
        return WallpaperStatus::NoDesktop;
    }
    // The root window gets pixels, not a file name, so it needs no fresh name.
    const WallpaperStatus status = root_->SetTiledWallpaper(picturePath);
    reason_ = status == WallpaperStatus::Set ? "" : root_->FailureReason();
    return status;
}

WallpaperStatus LinuxWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    if (!backend_) {
        return SetOnRootWindow(picturePath);
    }
    SavedWallpaperNames saved(runner_, configHome_);
    const std::optional<std::string> fresh = FreshWallpaperFile(
        picturePath, [&saved](const std::string& path) { return saved.Names(path); });
    if (!fresh) {
        reason_ =
            "壁紙のファイルを " + picturePath + " の隣の wallpaper フォルダに作れませんでした。";
        return WallpaperStatus::Failed;
    }
    const WallpaperStatus status = backend_->SetTiledWallpaper(*fresh);
    if (status == WallpaperStatus::NoDesktop && root_) {
        const std::string notRunning = backend_->FailureReason();
        const WallpaperStatus rootStatus = SetOnRootWindow(picturePath);
        if (rootStatus != WallpaperStatus::Set) {
            reason_ = notRunning + "\n" + reason_;
        }
        return rootStatus;
    }
    reason_ = backend_->FailureReason();
    return status;
}

std::optional<std::string> LinuxWallpaper::CurrentWallpaperPath()
{
    if (backend_) {
        if (std::optional<std::string> path = backend_->CurrentWallpaperPath()) {
            return path;
        }
    }
    return root_ ? root_->CurrentWallpaperPath() : std::nullopt;
}
