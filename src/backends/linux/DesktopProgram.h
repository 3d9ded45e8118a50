#pragma once
// The program that draws a desktop's wallpaper, and whether it runs in this session. A desktop
// whose settings are written while that program is not running here shows nothing of them, so
// every setter asks first and counts a desktop that is not running as no desktop (the X root may
// then take the picture). A program counts only where this session shows it: on this session's
// bus (a name it owns) or on this display (its desktop window), never by a search through the
// user's processes, which also finds the same user's other sessions.
#include <optional>
#include <string>

#include "backends/linux/DesktopSession.h"
#include "backends/linux/SessionBus.h"
#include "platform/WallpaperService.h"

enum class SignsNeeded {
    All,  // every sign given: a name on the bus that a file manager owns too, and its desktop
    Any,  // one of them: two programs, either of which draws the wallpaper
};

struct DesktopProgram {
    std::string name;              // as the user knows it: "xfdesktop"
    std::string notRunning;        // the user's message: "xfdesktop が動いていません。"
    std::string busName = "";      // a name it owns on the session bus, or ""
    std::string windowClass = "";  // the WM_CLASS of its desktop window, or ""
    SignsNeeded needs = SignsNeeded::All;
};

// The session a setter looks at: its bus and its X display ("" without one).
struct SessionView {
    SessionBus& bus;
    std::string display;
};

enum class Presence {
    Running,
    NotRunning,
    Unknown,  // the bus could not be asked: its reason is in the session's bus
};

Presence LookForDesktop(SessionView& session, const DesktopProgram& program);

// Nothing when the program runs here. Else the status a setter ends with and its reason:
// NoDesktop with the program's message when it does not run, Failed with the bus's reason when
// that cannot be told.
std::optional<WallpaperStatus> DesktopAbsence(SessionView& session, const DesktopProgram& program,
                                              std::string& reason);

// The program that draws the wallpaper of a desktop that has one (GNOME to LXDE; not sway, a bare
// X11 session or none).
const DesktopProgram& WallpaperProgramOf(DesktopKind kind);

// The desktop whose program shows itself in this session, for a session whose environment names
// none; nothing when none does (or the bus cannot be asked and the display shows none).
std::optional<DesktopKind> FindRunningDesktop(SessionView& session);
