// A desktop counts as running only where this session shows it: its name on this session's bus,
// or its desktop window on this display. The same desktop in another session of the same user
// (another display and bus, as a second seat or a VNC session has) is not this one, and neither
// is its program running as a plain file manager.
#include <gtest/gtest.h>

#include <memory>

#include "PrivateSessionBus.h"
#include "backends/linux/DesktopProgram.h"
#include "support/XvfbServer.h"

// Xlib defines macros (None, Bool, Status) that clash with GoogleTest's names: it comes last.
#include "FakeDesktopWindow.h"

namespace {

// Whether a name or window belongs to the session under test or to the second one.
enum class Where { Here, OtherSession };

struct ShownWindow {
    std::string program;
    WindowKind kind;
    Where where;
};

struct ShownName {
    std::string name;
    Where where;
};

struct PresenceCase {
    std::string title;
    DesktopKind desktop;
    std::vector<ShownName> names;
    std::vector<ShownWindow> windows;
    Presence expected;
};

// Two X servers and two buses make two complete sessions. Only "here" and hereBus are given to the
// code under test.
class DesktopPresenceTest : public ::testing::TestWithParam<PresenceCase> {
protected:
    void SetUp() override
    {
        ASSERT_NE(here.display(), nullptr);
        ASSERT_NE(other.display(), nullptr);
        ASSERT_TRUE(hereBus.ready());
        ASSERT_TRUE(otherBus.ready());
    }

    // Tiny 64 x 48 screens at 24-bit depth; only the windows on them matter.
    XvfbServer here{"64x48x24"};
    XvfbServer other{"64x48x24"};
    PrivateSessionBus hereBus;
    PrivateSessionBus otherBus;
};

TEST_P(DesktopPresenceTest, OnlyThisSessionCounts)
{
    const PresenceCase& c = GetParam();
    for (const ShownName& name : c.names) {
        ASSERT_TRUE((name.where == Where::Here ? hereBus : otherBus).Own(name.name));
    }
    // The windows are kept in the vector so that they all exist while LookForDesktop looks.
    std::vector<std::unique_ptr<FakeDesktopWindow>> windows;
    for (const ShownWindow& window : c.windows) {
        Display* display = (window.where == Where::Here ? here : other).display();
        windows.push_back(
            std::make_unique<FakeDesktopWindow>(display, window.program, window.kind));
    }
    SessionBus bus(hereBus.address());
    // The view holds this session's bus and this display's name; the other session's bus and
    // display are never passed in.
    SessionView session{bus, here.name()};
    EXPECT_EQ(LookForDesktop(session, WallpaperProgramOf(c.desktop)), c.expected);
}

// The cases cover both signs: a bus name on this session's bus, or a desktop-kind window on this
// display. For LXQt both are needed, because a file manager window or a name on the other bus
// alone gives NotRunning.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopPresenceTest,
    ::testing::Values(
        PresenceCase{"XfdesktopHere",
                     DesktopKind::Xfce,
                     {},
                     {{"xfdesktop", WindowKind::Desktop, Where::Here}},
                     Presence::Running},
        // Another session of the same user runs xfdesktop: this screen has none.
        PresenceCase{"XfdesktopInAnotherSession",
                     DesktopKind::Xfce,
                     {},
                     {{"xfdesktop", WindowKind::Desktop, Where::OtherSession}},
                     Presence::NotRunning},
        PresenceCase{"CajaHere",
                     DesktopKind::Mate,
                     {},
                     {{"Caja", WindowKind::Desktop, Where::Here}},
                     Presence::Running},
        PresenceCase{"MateSettingsDaemonHere",
                     DesktopKind::Mate,
                     {{"org.mate.SettingsDaemon", Where::Here}},
                     {},
                     Presence::Running},
        PresenceCase{"MateInAnotherSession",
                     DesktopKind::Mate,
                     {{"org.mate.SettingsDaemon", Where::OtherSession}},
                     {{"caja", WindowKind::Desktop, Where::OtherSession},
                      {"caja", WindowKind::Ordinary, Where::Here}},
                     Presence::NotRunning},
        PresenceCase{"CinnamonHere",
                     DesktopKind::Cinnamon,
                     {{"org.Cinnamon", Where::Here}},
                     {},
                     Presence::Running},
        PresenceCase{"CinnamonInAnotherSession",
                     DesktopKind::Cinnamon,
                     {{"org.Cinnamon", Where::OtherSession}},
                     {},
                     Presence::NotRunning},
        PresenceCase{"PcmanfmDesktopHere",
                     DesktopKind::Lxde,
                     {},
                     {{"pcmanfm", WindowKind::Desktop, Where::Here}},
                     Presence::Running},
        PresenceCase{"PcmanfmFileManagerOnly",
                     DesktopKind::Lxde,
                     {},
                     {{"pcmanfm", WindowKind::Ordinary, Where::Here},
                      {"pcmanfm", WindowKind::Desktop, Where::OtherSession}},
                     Presence::NotRunning},
        PresenceCase{"PcmanfmQtDesktopHere",
                     DesktopKind::Lxqt,
                     {{"org.pcmanfm.PCManFM", Where::Here}},
                     {{"pcmanfm-qt", WindowKind::Desktop, Where::Here}},
                     Presence::Running},
        // pcmanfm-qt without --desktop owns the same name: its file manager window is no desktop.
        PresenceCase{"PcmanfmQtFileManagerOnly",
                     DesktopKind::Lxqt,
                     {{"org.pcmanfm.PCManFM", Where::Here}},
                     {{"pcmanfm-qt", WindowKind::Ordinary, Where::Here}},
                     Presence::NotRunning},
        PresenceCase{"PcmanfmQtDesktopOfAnotherBus",
                     DesktopKind::Lxqt,
                     {{"org.pcmanfm.PCManFM", Where::OtherSession}},
                     {{"pcmanfm-qt", WindowKind::Desktop, Where::Here}},
                     Presence::NotRunning},
        PresenceCase{"GnomeShellHere",
                     DesktopKind::Gnome,
                     {{"org.gnome.Shell", Where::Here}},
                     {},
                     Presence::Running},
        PresenceCase{"GnomeShellInAnotherSession",
                     DesktopKind::Gnome,
                     {{"org.gnome.Shell", Where::OtherSession}},
                     {},
                     Presence::NotRunning},
        PresenceCase{"PlasmaShellHere",
                     DesktopKind::Plasma,
                     {{"org.kde.plasmashell", Where::Here}},
                     {},
                     Presence::Running}),
    [](const ::testing::TestParamInfo<PresenceCase>& tested) { return tested.param.title; });

// Without a bus, a desktop found through a window still answers Running or NotRunning. A desktop
// that needs a bus name gives Unknown, even for LXQt with its window present.
TEST(DesktopPresence, WithoutABusTheDisplayStillTellsAndTheBusNamesAreUnknown)
{
    XvfbServer here("64x48x24");
    ASSERT_NE(here.display(), nullptr);
    const FakeDesktopWindow desktop(here.display(), "xfdesktop", WindowKind::Desktop);
    SessionBus none("");
    SessionView session{none, here.name()};
    EXPECT_EQ(LookForDesktop(session, WallpaperProgramOf(DesktopKind::Xfce)), Presence::Running);
    EXPECT_EQ(LookForDesktop(session, WallpaperProgramOf(DesktopKind::Lxde)), Presence::NotRunning);
    EXPECT_EQ(LookForDesktop(session, WallpaperProgramOf(DesktopKind::Gnome)), Presence::Unknown);
    // pcmanfm-qt's window is not enough: its name must be on this session's bus.
    const FakeDesktopWindow qt(here.display(), "pcmanfm-qt", WindowKind::Desktop);
    EXPECT_EQ(LookForDesktop(session, WallpaperProgramOf(DesktopKind::Lxqt)), Presence::Unknown);
    // Among the desktops, only Xfce is found running, through its window.
    EXPECT_EQ(FindRunningDesktop(session), DesktopKind::Xfce);
}

TEST(DesktopPresence, TheRunningDesktopIsFoundWhereTheEnvironmentNamesNone)
{
    XvfbServer here("64x48x24");
    PrivateSessionBus bus;
    ASSERT_NE(here.display(), nullptr);
    ASSERT_TRUE(bus.ready());
    SessionBus client(bus.address());
    SessionView session{client, here.name()};
    // A session with nothing shown finds no desktop.
    EXPECT_EQ(FindRunningDesktop(session), std::nullopt);
    {
        // The pcmanfm window exists only inside this block.
        const FakeDesktopWindow desktop(here.display(), "pcmanfm", WindowKind::Desktop);
        EXPECT_EQ(FindRunningDesktop(session), DesktopKind::Lxde);
    }
    ASSERT_TRUE(bus.Own("org.gnome.Shell"));
    // With the window gone, owning org.gnome.Shell on this bus makes GNOME the running desktop.
    EXPECT_EQ(FindRunningDesktop(session), DesktopKind::Gnome);
}

}  // namespace
