#include "backends/linux/DesktopProgram.h"

#include <utility>

#include "backends/linux/X11DesktopWindow.h"

namespace {

const std::pair<DesktopKind, DesktopProgram> kWallpaperPrograms[] = {
    {DesktopKind::Gnome, {"gnome-shell", "gnome-shell が動いていません。", "org.gnome.Shell"}},
    {DesktopKind::Plasma, {"plasmashell", "plasmashell が動いていません。", "org.kde.plasmashell"}},
    // Cinnamon's settings daemon draws the picture into the root window, which its shell shows.
    {DesktopKind::Cinnamon, {"Cinnamon", "Cinnamon が動いていません。", "org.Cinnamon"}},
    // caja draws the desktop; where it does not, the settings daemon draws the background.
    {DesktopKind::Mate,
     {"MATE", "MATE のデスクトップ（caja、mate-settings-daemon）が動いていません。",
      "org.mate.SettingsDaemon", "caja", SignsNeeded::Any}},
    // Without xfdesktop nothing reads XFCE's settings: the window manager leaves the root as it is.
    {DesktopKind::Xfce, {"xfdesktop", "xfdesktop が動いていません。", "", "xfdesktop"}},
    // pcmanfm-qt owns its bus name whatever its profile, also as a file manager without a
    // desktop, which takes a request and changes nothing: its desktop window must be here too.
    {DesktopKind::Lxqt,
     {"pcmanfm-qt", "pcmanfm-qt のデスクトップが動いていません。", "org.pcmanfm.PCManFM",
      "pcmanfm-qt"}},
    // pcmanfm hands a request to the instance on its own display, which shows a desktop window
    // only while it draws the desktop.
    {DesktopKind::Lxde, {"pcmanfm", "pcmanfm のデスクトップが動いていません。", "", "pcmanfm"}},
};

Presence Combined(Presence window, Presence bus, SignsNeeded needs)
{
    if (needs == SignsNeeded::Any) {
        if (window == Presence::Running || bus == Presence::Running) {
            return Presence::Running;
        }
        return bus == Presence::Unknown ? Presence::Unknown : Presence::NotRunning;
    }
    if (window == Presence::NotRunning || bus == Presence::NotRunning) {
        return Presence::NotRunning;
    }
    return bus;
}

}  // namespace

Presence LookForDesktop(SessionView& session, const DesktopProgram& program)
{
    // A sign that is not asked for counts as there for All and as missing for Any.
    const Presence absentSign =
        program.needs == SignsNeeded::All ? Presence::Running : Presence::NotRunning;
    Presence window = absentSign;
    if (!program.windowClass.empty()) {
        window = FindDesktopWindow(session.display, program.windowClass) ? Presence::Running
                                                                         : Presence::NotRunning;
    }
    // The window alone already decides.
    if ((program.needs == SignsNeeded::Any && window == Presence::Running) ||
        (program.needs == SignsNeeded::All && window == Presence::NotRunning)) {
        return window;
    }
    Presence bus = absentSign;
    if (!program.busName.empty()) {
        const std::optional<bool> owned = session.bus.HasOwner(program.busName);
        bus = !owned ? Presence::Unknown : *owned ? Presence::Running : Presence::NotRunning;
    }
    return Combined(window, bus, program.needs);
}

std::optional<WallpaperStatus> DesktopAbsence(SessionView& session, const DesktopProgram& program,
                                              std::string& reason)
{
    switch (LookForDesktop(session, program)) {
        case Presence::Running:
            return std::nullopt;
        case Presence::NotRunning:
            reason = program.notRunning;
            return WallpaperStatus::NoDesktop;
        case Presence::Unknown:
            break;
    }
    reason = "壁紙を描くプログラムが動いているか確かめられませんでした。\n" + session.bus.Failure();
    return WallpaperStatus::Failed;
}

const DesktopProgram& WallpaperProgramOf(DesktopKind kind)
{
    for (const auto& [desktop, program] : kWallpaperPrograms) {
        if (desktop == kind) {
            return program;
        }
    }
    static const DesktopProgram kNone = {"", "デスクトップがありません。"};
    return kNone;
}

std::optional<DesktopKind> FindRunningDesktop(SessionView& session)
{
    for (const auto& [desktop, program] : kWallpaperPrograms) {
        if (LookForDesktop(session, program) == Presence::Running) {
            return desktop;
        }
    }
    return std::nullopt;
}
