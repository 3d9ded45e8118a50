#include "backends/linux/PcmanfmWallpaper.h"

#include <thread>
#include <utility>

#include "backends/linux/DesktopProgram.h"
#include "backends/linux/PcmanfmQtProfile.h"
#include "backends/linux/ToolFailure.h"
#include "backends/linux/X11DesktopWindow.h"

PcmanfmWallpaper::PcmanfmWallpaper(CommandRunner& runner, SessionView session,
                                   std::string configHome, PcmanfmFlavour flavour,
                                   ScreenSizeSource screen)
    : runner_(runner),
      session_(std::move(session)),
      configHome_(std::move(configHome)),
      flavour_(flavour),
      screen_(std::move(screen))
{
}

WallpaperStatus PcmanfmWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    const bool qt = flavour_ == PcmanfmFlavour::Qt;
    const std::string program = qt ? "pcmanfm-qt" : "pcmanfm";
    const DesktopProgram& desktop = WallpaperProgramOf(qt ? DesktopKind::Lxqt : DesktopKind::Lxde);
    if (const std::optional<WallpaperStatus> absent = DesktopAbsence(session_, desktop, reason_)) {
        return *absent;
    }
    if (qt) {
        // Where the screen's size is unknown, the picture itself is tiled: right until a restart.
        if (const std::optional<ScreenSize> screen = screen_().size) {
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
    return qt ? KeepThroughRestart(picturePath) : WallpaperStatus::Set;
}

bool PcmanfmWallpaper::WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

WallpaperStatus PcmanfmWallpaper::KeepThroughRestart(const std::string& picturePath)
{
    // pcmanfm-qt has saved its settings at the change, in the mode its profile had when it
    // started; one that shows a picture shows the screen-sized picture exactly after a restart.
    const std::optional<RunningPcmanfmQt> running = FindRunningPcmanfmQt(session_.bus, configHome_);
    if (!running || KeepsPictureMode(running->settingsFile)) {
        return WallpaperStatus::Set;
    }
    // Its file manager windows would close with it: the next update tries again.
    if (ShowsOtherWindows(session_.display, "pcmanfm-qt")) {
        return WallpaperStatus::Set;
    }
    // It writes its settings back when it ends, so the profile is given the tiled picture only
    // after it has ended; then it starts again as it was started.
    const std::string name = WallpaperProgramOf(DesktopKind::Lxqt).busName;
    session_.bus.Call({name, "/Application", "org.pcmanfm.Application", "quit"}, nullptr, "()");
    if (!WaitUntil([this, &name] { return session_.bus.HasOwner(name) == false; },
                   std::chrono::seconds(5))) {
        reason_ =
            "pcmanfm-qt のプロファイルが壁紙を表示しない設定のため再起動しようとしましたが、"
            "終わりませんでした。";
        return WallpaperStatus::Failed;
    }
    if (!SaveTiledPicture(running->settingsFile, picturePath)) {
        reason_ = running->settingsFile + " に壁紙のモードを書けませんでした。";
    }
    std::vector<std::string> argv = {"setsid", "--fork"};
    argv.insert(argv.end(), running->commandLine.begin(), running->commandLine.end());
    const CommandResult started = runner_.Run(argv);
    const bool back =
        started.Succeeded() &&
        WaitUntil(
            [this] {
                return LookForDesktop(session_, WallpaperProgramOf(DesktopKind::Lxqt)) ==
                       Presence::Running;
            },
            std::chrono::seconds(10));
    if (!back) {
        reason_ += (reason_.empty() ? "" : "\n") +
                   std::string("pcmanfm-qt のデスクトップを再起動できませんでした。") +
                   (started.Succeeded() ? "" : "\n" + ToolFailureReason(argv, started));
        return WallpaperStatus::Failed;
    }
    return reason_.empty() ? WallpaperStatus::Set : WallpaperStatus::Failed;
}
