#include "backends/linux/LinuxWallpaper.h"

#include <chrono>
#include <thread>

#include "backends/linux/CompositorScreenSize.h"
#include "backends/linux/GsettingsWallpaper.h"
#include "backends/linux/PcmanfmWallpaper.h"
#include "backends/linux/PlasmaWallpaper.h"
#include "backends/linux/SavedWallpaperNames.h"
#include "backends/linux/SwayWallpaper.h"
#include "backends/linux/WallpaperFiles.h"
#include "backends/linux/X11DesktopWindow.h"
#include "backends/linux/X11RootWallpaper.h"
#include "backends/linux/X11ScreenSize.h"
#include "backends/linux/X11ShownPicture.h"
#include "backends/linux/XfceWallpaper.h"
#include "imaging/BmpFile.h"
#include "imaging/MImage.h"

namespace {

// How long a desktop gets to show a new picture.
constexpr std::chrono::seconds kDrawingTime(5);

}  // namespace

LinuxWallpaper::LinuxWallpaper(CommandRunner& runner, const DesktopSession& session,
                               const std::string& rootSnapshot)
    : runner_(runner),
      session_(session),
      rootSnapshot_(rootSnapshot),
      bus_(session.busAddress),
      view_{bus_, session.display}
{
}

LinuxWallpaper::~LinuxWallpaper() = default;

LinuxWallpaper::Shape LinuxWallpaper::LookAtSession()
{
    Shape shape{session_.Kind(), session_.OnWayland()};
    // An X server may be a Wayland compositor's even where the environment does not say so (a
    // cron job given only DISPLAY); its root window is then never what the screen shows.
    if (!shape.wayland && shape.kind != DesktopKind::Sway) {
        shape.wayland = IsXwayland(session_.display);
    }
    if (shape.kind == DesktopKind::BareX11 || shape.kind == DesktopKind::None) {
        if (const std::optional<DesktopKind> found = FindRunningDesktop(view_)) {
            shape.kind = *found;
        }
    }
    return shape;
}

std::unique_ptr<WallpaperService> LinuxWallpaper::SetterFor(const Shape& shape)
{
    const std::string display = session_.display;
    const ScreenSizeSource x11Screen = [display] { return X11ScreenSize(display); };
    // A Wayland compositor's X server (Xwayland) is not the screen: the compositor is asked.
    SessionBus& bus = bus_;
    const ScreenSizeSource gnomeScreen =
        shape.wayland ? ScreenSizeSource([&bus] { return MutterScreenSize(bus); }) : x11Screen;
    const ScreenSizeSource plasmaScreen =
        shape.wayland ? ScreenSizeSource([&bus] { return PlasmaScreenSize(bus); }) : x11Screen;
    switch (shape.kind) {
        case DesktopKind::Gnome:
            return std::make_unique<GsettingsWallpaper>(runner_, view_, GnomeLayout(), gnomeScreen);
        case DesktopKind::Cinnamon:
            return std::make_unique<GsettingsWallpaper>(runner_, view_, CinnamonLayout(),
                                                        x11Screen);
        case DesktopKind::Mate:
            return std::make_unique<GsettingsWallpaper>(runner_, view_, MateLayout(), x11Screen);
        case DesktopKind::Xfce:
            return std::make_unique<XfceWallpaper>(runner_, view_);
        case DesktopKind::Plasma:
            return std::make_unique<PlasmaWallpaper>(view_, plasmaScreen);
        case DesktopKind::Lxqt:
            return std::make_unique<PcmanfmWallpaper>(runner_, view_, session_.configHome,
                                                      PcmanfmFlavour::Qt, x11Screen);
        case DesktopKind::Lxde:
            return std::make_unique<PcmanfmWallpaper>(runner_, view_, session_.configHome,
                                                      PcmanfmFlavour::Gtk, x11Screen);
        case DesktopKind::Sway:
            return std::make_unique<SwayWallpaper>(runner_, session_.runtimeFolder);
        case DesktopKind::BareX11:
        case DesktopKind::None:
            break;
    }
    return nullptr;
}

std::unique_ptr<WallpaperService> LinuxWallpaper::RootFor(const Shape& shape) const
{
    // A Wayland compositor's display (sway's too) is its own X server for X programs, whose root
    // window nobody sees.
    if (session_.display.empty() || shape.kind == DesktopKind::Sway || shape.wayland) {
        return nullptr;
    }
    return std::make_unique<X11RootWallpaper>(session_.display, rootSnapshot_);
}

WallpaperStatus LinuxWallpaper::SetOnRootWindow(const std::string& picturePath, const Shape& shape)
{
    const std::unique_ptr<WallpaperService> root = RootFor(shape);
    if (!root) {
        // A compositor without X programs and without a desktop we know (weston, a bare
        // compositor) shows a screen that no program can put a wallpaper on.
        if (session_.display.empty() && !session_.waylandDisplay.empty()) {
            reason_ = "Wayland のデスクトップ " + session_.waylandDisplay +
                      " には、プログラムから壁紙を設定する方法がありません"
                      "（設定できるのは GNOME、KDE Plasma、sway です）。";
            return WallpaperStatus::Failed;
        }
        if (session_.display.empty()) {
            reason_ = "壁紙を表示する画面がありません（DISPLAY が設定されていません）。";
            return WallpaperStatus::NoDesktop;
        }
        reason_ =
            "X ディスプレイ " + session_.display +
            " は Wayland のコンポジターの Xwayland で、そのルートウインドウは画面に映りません。"
            "壁紙を設定できるデスクトップ（GNOME、KDE Plasma、sway）が見つかりませんでした。";
        if (!bus_.Failure().empty()) {
            reason_ += "\n" + bus_.Failure();
        }
        return WallpaperStatus::Failed;
    }
    // The root window gets pixels, not a file name, so it needs no fresh name.
    const WallpaperStatus status = root->SetTiledWallpaper(picturePath);
    reason_ = status == WallpaperStatus::Set ? "" : root->FailureReason();
    return status;
}

WallpaperStatus LinuxWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    const Shape shape = LookAtSession();
    const std::unique_ptr<WallpaperService> setter = SetterFor(shape);
    if (!setter) {
        return SetOnRootWindow(picturePath, shape);
    }
    SavedWallpaperNames saved(runner_, session_.configHome);
    const std::optional<std::string> fresh = FreshWallpaperFile(
        picturePath, [&saved](const std::string& path) { return saved.Names(path); });
    if (!fresh) {
        reason_ =
            "壁紙のファイルを " + picturePath + " の隣の wallpaper フォルダに作れませんでした。";
        return WallpaperStatus::Failed;
    }
    const WallpaperStatus status = setter->SetTiledWallpaper(*fresh);
    if (status == WallpaperStatus::NoDesktop && RootFor(shape)) {
        const std::string notRunning = setter->FailureReason();
        const WallpaperStatus rootStatus = SetOnRootWindow(picturePath, shape);
        if (rootStatus != WallpaperStatus::Set) {
            reason_ = notRunning + "\n" + reason_;
        }
        return rootStatus;
    }
    reason_ = setter->FailureReason();
    return status == WallpaperStatus::Set ? ConfirmShown(shape, picturePath) : status;
}

WallpaperStatus LinuxWallpaper::ConfirmShown(const Shape& shape, const std::string& picturePath)
{
    // Cinnamon's settings daemon and MATE's without caja draw into the root window's picture;
    // GNOME and Plasma draw in their compositor or shell, whose settings were read back.
    const bool drawsOnRoot = shape.kind == DesktopKind::Cinnamon || shape.kind == DesktopKind::Mate;
    const bool drawsInWindow = shape.kind == DesktopKind::Xfce || shape.kind == DesktopKind::Lxqt ||
                               shape.kind == DesktopKind::Lxde || shape.kind == DesktopKind::Mate;
    MImage tile;
    if (shape.wayland || !(drawsOnRoot || drawsInWindow) || LoadBmp(tile, picturePath) < 0) {
        return WallpaperStatus::Set;
    }
    const DesktopProgram& program = WallpaperProgramOf(shape.kind);
    // The desktop loads and draws the picture after it was told: it gets a little while.
    const auto deadline = std::chrono::steady_clock::now() + kDrawingTime;
    for (;;) {
        const std::optional<unsigned long> window =
            drawsInWindow ? FindDesktopWindow(session_.display, program.windowClass) : std::nullopt;
        const std::optional<ShownComparison> shown =
            window || drawsOnRoot ? CompareShownPicture(session_.display, window, tile)
                                  : std::nullopt;
        // Nothing to compare (every point covered, no picture published): the settings tell.
        if (!shown || shown->compared == 0 || shown->differing == 0) {
            return WallpaperStatus::Set;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            reason_ = program.name + " が新しい壁紙を表示していません（画面の " +
                      std::to_string(shown->compared) + " 点のうち " +
                      std::to_string(shown->differing) + " 点が違います）。";
            return WallpaperStatus::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::optional<std::string> LinuxWallpaper::CurrentWallpaperPath()
{
    const Shape shape = LookAtSession();
    if (const std::unique_ptr<WallpaperService> setter = SetterFor(shape)) {
        if (std::optional<std::string> path = setter->CurrentWallpaperPath()) {
            return path;
        }
    }
    const std::unique_ptr<WallpaperService> root = RootFor(shape);
    return root ? root->CurrentWallpaperPath() : std::nullopt;
}
