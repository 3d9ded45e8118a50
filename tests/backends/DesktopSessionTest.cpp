// Which desktop the session's environment names, and whether it says the screen is a Wayland
// compositor's.
#include <gtest/gtest.h>

#include "backends/linux/DesktopSession.h"

// Each case pairs a session built from the strings in its brace list, filled into the session's
// leading fields in order, with the kind that session must report.
struct KindCase {
    DesktopSession session;
    DesktopKind kind;
};

class DesktopKindTest : public ::testing::TestWithParam<KindCase> {};

// The first case expects "ubuntu:GNOME" to give Gnome, so an unrecognised leading name in the list
// does not keep a later known one from deciding.
TEST_P(DesktopKindTest, FirstKnownNameWins)
{
    EXPECT_EQ(GetParam().session.Kind(), GetParam().kind);
}

// Unity counts as Gnome. Sway is found from the third field alone, with the first left empty. An
// unknown name with only a display (i3 on ":1") is BareX11, and all-empty fields give None.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DesktopKindTest,
    ::testing::Values(KindCase{{"ubuntu:GNOME", ":0", "", ""}, DesktopKind::Gnome},
                      KindCase{{"Unity", "", "", ""}, DesktopKind::Gnome},
                      KindCase{{"X-Cinnamon", "", "", ""}, DesktopKind::Cinnamon},
                      KindCase{{"mate", "", "", ""}, DesktopKind::Mate},
                      KindCase{{"XFCE", "", "", ""}, DesktopKind::Xfce},
                      KindCase{{"KDE", "", "", ""}, DesktopKind::Plasma},
                      KindCase{{"LXQt", "", "", ""}, DesktopKind::Lxqt},
                      KindCase{{"LXDE", "", "", ""}, DesktopKind::Lxde},
                      KindCase{{"", "", "/run/user/1/sway-ipc.sock", ""}, DesktopKind::Sway},
                      KindCase{{"i3", ":1", "", ""}, DesktopKind::BareX11},
                      KindCase{{"", "", "", ""}, DesktopKind::None}));

// A "wayland-0" in the fifth field, or "wayland" in the eighth, each make OnWayland true. "x11"
// there, or both fields left out, keep it false even when GNOME is named.
TEST(DesktopSession, WaylandIsSaidByTheDisplayOrTheSessionType)
{
    EXPECT_TRUE((DesktopSession{"GNOME", ":0", "", "", "wayland-0"}.OnWayland()));
    EXPECT_TRUE((DesktopSession{"", ":0", "", "", "", "", "", "wayland"}.OnWayland()));
    EXPECT_FALSE((DesktopSession{"", ":0", "", "", "", "", "", "x11"}.OnWayland()));
    EXPECT_FALSE((DesktopSession{"GNOME", ":0"}.OnWayland()));
}
