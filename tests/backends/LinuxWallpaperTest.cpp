// Each desktop's wallpaper setter, checked by the exact argument lists it hands the runner: the
// desktop's own program is looked for first in this session (the test's own session bus, on which
// it plays the desktops' services, and its own X server with their desktop windows), an
// unreachable screen is a failure, an Xwayland display is never taken for a bare X11 session, and
// no wallpaper file a desktop's saved settings still name is removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PrivateSessionBus.h"
#include "SetterRequests.h"
#include "SettingsKeepingRunner.h"
#include "backends/linux/LinuxWallpaper.h"
#include "backends/linux/X11RootWallpaper.h"
#include "imaging/BmpFile.h"
#include "support/TestPlatform.h"
#include "support/XvfbServer.h"

// Xlib defines macros (None, Bool, Status) that clash with GoogleTest's names: it comes last.
#include "FakeDesktopWindow.h"

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

class LinuxWallpaperTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        picture = TempPath("default.bmp");
        WriteWholeFile(picture, "BM picture bytes");
        ASSERT_TRUE(bus.ready());
        ASSERT_NE(server.display(), nullptr);
        for (const char* name : {"org.gnome.Shell", "org.kde.plasmashell", "org.Cinnamon",
                                 "org.mate.SettingsDaemon", "org.pcmanfm.PCManFM"}) {
            ASSERT_TRUE(bus.Own(name));
        }
        // pcmanfm-qt on this bus is this test process, started without a profile.
        fs::create_directories(ConfigHome() + "/pcmanfm-qt/default");
        WriteWholeFile(ConfigHome() + "/pcmanfm-qt/default/settings.conf",
                       "[Desktop]\nWallpaperMode=zoom\n");
        for (const char* program : {"xfdesktop", "pcmanfm-qt", "pcmanfm"}) {
            desktopWindows.push_back(std::make_unique<FakeDesktopWindow>(server.display(), program,
                                                                         WindowKind::Desktop));
        }
    }

    // By default the display cannot be reached, so the screen's size is unknown, the root window
    // refuses and no desktop window shows.
    WallpaperStatus SetOn(const std::string& desktop, const std::string& path,
                          const std::string& display = kUnreachableDisplay)
    {
        LinuxWallpaper wallpaper(
            runner, {desktop, display, "", TempPath("run"), "", ConfigHome(), bus.address()},
            RootSnapshot());
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(path);
        reason = wallpaper.FailureReason();
        return status;
    }

    std::string RootSnapshot() const { return TempPath("wallpaper/desktop-now.bmp"); }

    // mutter's display configuration on the bus: one monitor of 16x10.
    void PlayMutter()
    {
        ASSERT_TRUE(bus.Own("org.gnome.Mutter.DisplayConfig"));
        bus.Answer([](const std::string&, GVariant*) {
            return g_variant_new_parsed(
                "(uint32 1, [(('Meta-0', 'MetaProducts Inc.', 'MetaMonitor', '0x1'), "
                "[('16x10@60.000', 16, 10, 60.0, 1.0, [1.0], {'is-current': <true>})], "
                "@a{sv} {})], [(0, 0, 1.0, uint32 0, true, [('Meta-0', 'MetaProducts Inc.', "
                "'MetaMonitor', '0x1')], @a{sv} {})], {'layout-mode': <uint32 2>})");
        });
    }

    // The pixmap published as the root window's picture, or 0.
    static unsigned long RootPixmapOf(Display* display)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        unsigned long pixmap = 0;
        if (XGetWindowProperty(display, DefaultRootWindow(display),
                               XInternAtom(display, "_XROOTPMAP_ID", False), 0, 1, False, XA_PIXMAP,
                               &type, &format, &count, &after, &value) == Success &&
            value != nullptr && count == 1) {
            pixmap = *reinterpret_cast<unsigned long*>(value);
        }
        if (value != nullptr) {
            XFree(value);
        }
        return pixmap;
    }
    std::string ConfigHome() const { return TempPath("config"); }

    // The first run of `program`, past the checks for running desktops and saved settings.
    Argv RunOf(const std::string& program) const
    {
        for (const Argv& run : runner.runs) {
            if (run[0] == program) {
                return run;
            }
        }
        return {};
    }

    std::string Fresh(int n) const
    {
        return (tempDir / "wallpaper" / ("wallpaper-" + std::to_string(n) + ".bmp")).string();
    }

    static constexpr const char* kUnreachableDisplay = ":9876";
    PrivateSessionBus bus;
    XvfbServer server{"64x48x24"};
    std::vector<std::unique_ptr<FakeDesktopWindow>> desktopWindows;
    SettingsKeepingRunner runner;
    std::string picture;
    std::string reason;
};

// Without the screen's size the spanned picture cannot be made; an X server that refuses the
// connection (no authorization) is no screen, and no other style is set in its place.
TEST_F(LinuxWallpaperTest, GnomeWithoutAReachableScreenSetsNothingAndSaysWhy)
{
    EXPECT_EQ(SetOn("ubuntu:GNOME", picture), WallpaperStatus::Failed);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(reason,
              "画面の大きさが分かりませんでした。\nX ディスプレイ :9876 に接続できませんでした。");
}

// GNOME on Wayland: the size comes from mutter, whether an X server (Xwayland) is reachable or not;
// its root window is never the fallback, since the compositor does not show it.
TEST_F(LinuxWallpaperTest, GnomeOnWaylandAsksMutterForTheScreen)
{
    MImage tile;
    tile.SetSizeFilled(3, 2, 40);
    ASSERT_EQ(WriteBmp(nullptr, picture, tile), 0);
    PlayMutter();
    for (const std::string display : {"", ":0"}) {
        runner.runs.clear();
        LinuxWallpaper wallpaper(
            runner, {"GNOME", display, "", "", "wayland-0", ConfigHome(), bus.address()},
            RootSnapshot());
        EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Set) << display;
        const std::string fresh = display.empty() ? Fresh(1) : Fresh(2);
        const std::string schema = "org.gnome.desktop.background";
        EXPECT_EQ(Requests(runner.runs),
                  (std::vector<Argv>{
                      {"gsettings", "set", schema, "picture-options", "'spanned'"},
                      {"gsettings", "set", schema, "picture-uri", "'file://" + fresh + "'"},
                      {"gsettings", "set", schema, "picture-uri-dark", "'file://" + fresh + "'"},
                  }));
        MImage handed;
        ASSERT_GE(LoadBmp(handed, fresh), 0);
        EXPECT_EQ(handed.width, 16);
        EXPECT_EQ(handed.height, 10);
    }
}

TEST_F(LinuxWallpaperTest, GnomeOnWaylandWithoutAnAnswerSetsNothing)
{
    LinuxWallpaper wallpaper(
        runner, {"GNOME", ":0", "", "", "wayland-0", ConfigHome(), bus.address()}, RootSnapshot());
    EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Failed);
    EXPECT_EQ(wallpaper.FailureReason().rfind(
                  "画面の大きさが分かりませんでした。\norg.gnome.Mutter.DisplayConfig "
                  "GetCurrentState: ",
                  0),
              0u)
        << wallpaper.FailureReason();
    EXPECT_TRUE(Requests(runner.runs).empty());

    PrivateSessionBus stopped;
    LinuxWallpaper without(runner,
                           {"GNOME", ":0", "", "", "wayland-0", ConfigHome(), stopped.address()},
                           RootSnapshot());
    EXPECT_EQ(without.SetTiledWallpaper(picture), WallpaperStatus::NoDesktop);
    EXPECT_EQ(without.FailureReason(), "gnome-shell が動いていません。");
    EXPECT_TRUE(Requests(runner.runs).empty());
}

// The session's environment says Wayland (or the X server is Xwayland) but names no desktop, as a
// cron job given only Xwayland's DISPLAY has it: the X root is never the wallpaper, since the
// compositor shows something else. GNOME on the bus is asked the compositor's way; with no
// desktop that can be asked, the command fails and says why.
TEST_F(LinuxWallpaperTest, XwaylandDisplayWithoutADesktopNameIsNoBareX11Session)
{
    MImage tile;
    tile.SetSizeFilled(3, 2, 40);
    ASSERT_EQ(WriteBmp(nullptr, picture, tile), 0);
    desktopWindows.clear();
    PlayMutter();
    LinuxWallpaper gnome(runner,
                         {"", server.name(), "", "", "", ConfigHome(), bus.address(), "wayland"},
                         RootSnapshot());
    EXPECT_EQ(gnome.SetTiledWallpaper(picture), WallpaperStatus::Set) << gnome.FailureReason();
    EXPECT_EQ(Requests(runner.runs).at(0), (Argv{"gsettings", "set", "org.gnome.desktop.background",
                                                 "picture-options", "'spanned'"}));
    MImage handed;
    ASSERT_GE(LoadBmp(handed, Fresh(1)), 0);
    EXPECT_EQ(handed.width, 16);

    runner.runs.clear();
    PrivateSessionBus empty;
    LinuxWallpaper none(runner,
                        {"", server.name(), "", "", "", ConfigHome(), empty.address(), "wayland"},
                        RootSnapshot());
    EXPECT_EQ(none.SetTiledWallpaper(picture), WallpaperStatus::Failed);
    EXPECT_EQ(
        none.FailureReason(),
        "X ディスプレイ " + server.name() +
            " は Wayland のコンポジターの Xwayland で、そのルートウインドウは画面に映りません。"
            "壁紙を設定できるデスクトップ（GNOME、KDE Plasma、sway）が見つかりませんでした。");
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(RootPixmapOf(server.display()), 0ul) << "the root window was drawn on";
}

TEST_F(LinuxWallpaperTest, MissingToolFailsAndSaysSo)
{
    runner.missingPrograms.insert("gsettings");
    EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Failed);
    EXPECT_EQ(reason, "gsettings を実行できません（インストールされていないようです）。");
}

TEST_F(LinuxWallpaperTest, TheToolsOwnReasonIsKept)
{
    runner.Answer({"gsettings", "set", "org.mate.background", "picture-options"},
                  {true, 1, "", "No such schema “org.mate.background”\n"});
    EXPECT_EQ(SetOn("MATE", picture), WallpaperStatus::Failed);
    EXPECT_EQ(reason, "gsettings: No such schema “org.mate.background”");
}

TEST_F(LinuxWallpaperTest, CinnamonAndMate)
{
    EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("MATE", picture), WallpaperStatus::Set);
    const std::string cinnamon = "org.cinnamon.desktop.background";
    EXPECT_EQ(
        Requests(runner.runs),
        (std::vector<Argv>{
            {"gsettings", "set", cinnamon, "picture-options", "'wallpaper'"},
            {"gsettings", "set", cinnamon, "picture-uri", "'file://" + Fresh(1) + "'"},
            {"gsettings", "set", "org.mate.background", "picture-options", "'wallpaper'"},
            {"gsettings", "set", "org.mate.background", "picture-filename", "'" + Fresh(2) + "'"},
        }));
}

TEST_F(LinuxWallpaperTest, XfceWithoutPropertiesCreatesThemPerMonitor)
{
    runner.Answer({"xrandr", "--listmonitors"},
                  {true, 0,
                   "Monitors: 2\n 0: +*eDP-1 1920/344x1080/194+0+0  eDP-1\n"
                   " 1: +HDMI-1 1280/300x1024/250+1920+0  HDMI-1\n",
                   ""});
    EXPECT_EQ(SetOn("XFCE", picture, server.name()), WallpaperStatus::Set);
    auto set = [](const std::string& property, const std::string& type, const std::string& value) {
        return Argv{"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type,
                    "-s",           value};
    };
    const std::string edp = "/backdrop/screen0/monitoreDP-1/workspace0/";
    const std::string hdmi = "/backdrop/screen0/monitorHDMI-1/workspace0/";
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               {"xfconf-query", "-c", "xfce4-desktop", "-l"},
                               {"xrandr", "--listmonitors"},
                               set(edp + "image-style", "int", "2"),
                               set(edp + "last-image", "string", Fresh(1)),
                               set(hdmi + "image-style", "int", "2"),
                               set(hdmi + "last-image", "string", Fresh(1)),
                               {"xfconf-query", "-c", "xfce4-desktop", "-p", edp + "last-image"},
                               {"xfconf-query", "-c", "xfce4-desktop", "-p", hdmi + "last-image"},
                           }));
}

TEST_F(LinuxWallpaperTest, XfceResetsEveryExistingPictureProperty)
{
    const std::string a = "/backdrop/screen0/monitorVGA-1/workspace0/";
    const std::string b = "/backdrop/screen0/monitor0/";
    runner.Answer({"xfconf-query", "-c", "xfce4-desktop", "-l"},
                  {true, 0, a + "last-image\n" + a + "image-style\n" + b + "image-path\n", ""});
    EXPECT_EQ(SetOn("XFCE", picture, server.name()), WallpaperStatus::Set);
    auto set = [](const std::string& property, const std::string& type, const std::string& value) {
        return Argv{"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type,
                    "-s",           value};
    };
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               {"xfconf-query", "-c", "xfce4-desktop", "-l"},
                               set(a + "last-image", "string", ""),
                               set(a + "image-style", "int", "2"),
                               set(a + "last-image", "string", Fresh(1)),
                               set(b + "image-path", "string", ""),
                               set(b + "image-style", "int", "2"),
                               set(b + "image-path", "string", Fresh(1)),
                               {"xfconf-query", "-c", "xfce4-desktop", "-p", a + "last-image"},
                               {"xfconf-query", "-c", "xfce4-desktop", "-p", b + "image-path"},
                           }));
}

// Its tiles would start from the centre of the screen: without the screen's size, nothing is set.
TEST_F(LinuxWallpaperTest, PlasmaWithoutAReachableScreenSetsNothing)
{
    EXPECT_EQ(SetOn("KDE", picture), WallpaperStatus::Failed);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(reason,
              "画面の大きさが分かりませんでした。\nX ディスプレイ :9876 に接続できませんでした。");
}

TEST_F(LinuxWallpaperTest, LxqtAndLxdeUsePcmanfmInTileMode)
{
    EXPECT_EQ(SetOn("LXQt", picture, server.name()), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("LXDE", picture, server.name()), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs,
              (std::vector<Argv>{
                  {"pcmanfm-qt", "--set-wallpaper=" + Fresh(1), "--wallpaper-mode=tile"},
                  {"pcmanfm", "--set-wallpaper=" + Fresh(2), "--wallpaper-mode=tile"},
              }));
}

// Where the program that draws the wallpaper does not show in this session and no X server can
// take the picture on its root window, nothing is shown, and the command says so.
TEST_F(LinuxWallpaperTest, DesktopNotRunningWithoutAReachableRootFails)
{
    const std::string root = "\nX ディスプレイ :9876 に接続できませんでした。";
    const std::pair<std::string, std::string> cases[] = {
        {"XFCE", "xfdesktop が動いていません。" + root},
        {"GNOME", "gnome-shell が動いていません。" + root},
        {"KDE", "plasmashell が動いていません。" + root},
        {"LXQt", "pcmanfm-qt のデスクトップが動いていません。" + root},
        {"LXDE", "pcmanfm のデスクトップが動いていません。" + root},
    };
    MImage small;
    small.SetSizeFilled(2, 2, 9);
    ASSERT_EQ(WriteBmp(nullptr, picture, small), 0);
    PrivateSessionBus empty;
    for (const auto& [desktop, expected] : cases) {
        ScriptedCommandRunner scripted;
        LinuxWallpaper wallpaper(
            scripted,
            {desktop, kUnreachableDisplay, "", TempPath("run"), "", ConfigHome(), empty.address()},
            RootSnapshot());
        EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Failed) << desktop;
        EXPECT_TRUE(Requests(scripted.runs).empty()) << desktop;
        EXPECT_EQ(wallpaper.FailureReason(), expected) << desktop;
    }
}

// A tile none of whose pixels is black, the colour of a desktop window that shows nothing.
MImage BrightTile()
{
    MImage tile;
    tile.SetSizeFilled(7, 5, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            std::uint8_t* bgr = tile.pixels.begin() + tile.PixelOffset(x, y);
            bgr[0] = static_cast<std::uint8_t>(30 * x + 1);
            bgr[1] = static_cast<std::uint8_t>(50 * y + 1);
            bgr[2] = static_cast<std::uint8_t>(x + y + 1);
        }
    }
    return tile;
}

// Where the desktop draws in its window on this display, the command says success only once a few
// of the window's pixels show the picture; points other windows cover are not looked at.
TEST_F(LinuxWallpaperTest, XfceSucceedsOnlyWhenItsWindowShowsThePicture)
{
    desktopWindows.resize(1);  // xfdesktop's alone, uncovered
    ASSERT_EQ(WriteBmp(nullptr, picture, BrightTile()), 0);
    EXPECT_EQ(SetOn("XFCE", picture, server.name()), WallpaperStatus::Failed);
    EXPECT_EQ(reason,
              "xfdesktop が新しい壁紙を表示していません（画面の 35 点のうち 35 点が違います）。");

    // The window drawn with the picture, as xfdesktop draws it.
    X11RootWallpaper painter(server.name(), "");
    ASSERT_EQ(painter.SetTiledWallpaper(picture), WallpaperStatus::Set);
    Display* display = server.display();
    XSetWindowBackgroundPixmap(display, desktopWindows[0]->id(), RootPixmapOf(display));
    XClearWindow(display, desktopWindows[0]->id());
    XSync(display, False);
    EXPECT_EQ(SetOn("XFCE", picture, server.name()), WallpaperStatus::Set) << reason;

    // A window over the whole desktop leaves nothing to compare: the read-back settings tell.
    XSetWindowBackground(display, desktopWindows[0]->id(), 0);
    XClearWindow(display, desktopWindows[0]->id());
    const FakeDesktopWindow cover(display, "editor", WindowKind::Ordinary);
    EXPECT_EQ(SetOn("XFCE", picture, server.name()), WallpaperStatus::Set) << reason;
}

// Cinnamon's settings daemon draws into the root window's published picture.
TEST_F(LinuxWallpaperTest, CinnamonSucceedsOnlyWhenTheRootPictureIsThePicture)
{
    ASSERT_EQ(WriteBmp(nullptr, picture, BrightTile()), 0);
    X11RootWallpaper daemon(server.name(), "");
    ASSERT_EQ(daemon.SetTiledWallpaper(picture), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("X-Cinnamon", picture, server.name()), WallpaperStatus::Set) << reason;

    const std::string old = TempPath("old.bmp");
    MImage black;
    black.SetSizeFilled(3, 3, 0);
    ASSERT_EQ(WriteBmp(nullptr, old, black), 0);
    ASSERT_EQ(daemon.SetTiledWallpaper(old), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("X-Cinnamon", picture, server.name()), WallpaperStatus::Failed);
    EXPECT_EQ(reason,
              "Cinnamon が新しい壁紙を表示していません（画面の 35 点のうち 35 点が違います）。");
}

TEST_F(LinuxWallpaperTest, SwayTilesOnEveryOutput)
{
    EXPECT_EQ(SetOn("sway", picture), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs, (std::vector<Argv>{{"swaymsg", "output", "*", "bg", Fresh(1), "tile"}}));
}

TEST_F(LinuxWallpaperTest, PathWithQuoteAndBlankReachesEveryToolIntact)
{
    const fs::path folder = tempDir / "it's a \"dir\" $HOME";
    fs::create_directories(folder);
    const std::string odd = (folder / "default.bmp").string();
    WriteWholeFile(odd, "BM");
    const std::string fresh = (folder / "wallpaper" / "wallpaper-").string();

    EXPECT_EQ(SetOn("X-Cinnamon", odd), WallpaperStatus::Set);
    const std::string encoded = tempDir.string() + "/it%27s%20a%20%22dir%22%20%24HOME/wallpaper/";
    EXPECT_EQ(Requests(runner.runs).back().back(), "'file://" + encoded + "wallpaper-1.bmp'");
    runner.runs.clear();
    // GVariant quoting: the quote is escaped, nothing else changes.
    EXPECT_EQ(SetOn("MATE", odd), WallpaperStatus::Set);
    EXPECT_EQ(Requests(runner.runs).back().back(),
              "'" + tempDir.string() + "/it\\'s a \"dir\" $HOME/wallpaper/wallpaper-2.bmp'");
    EXPECT_EQ(SetOn("LXDE", odd, server.name()), WallpaperStatus::Set);
    EXPECT_EQ(RunOf("pcmanfm"),
              (Argv{"pcmanfm", "--set-wallpaper=" + fresh + "3.bmp", "--wallpaper-mode=tile"}));
    // sway would split and expand the name, so it gets a plain-named link to the file.
    EXPECT_EQ(SetOn("sway", odd), WallpaperStatus::Set);
    const std::string link = TempPath("run") + "/sylvoseer/wallpaper";
    EXPECT_EQ(RunOf("swaymsg"), (Argv{"swaymsg", "output", "*", "bg", link, "tile"}));
    EXPECT_EQ(fs::read_symlink(link).string(), fresh + "4.bmp");
}

TEST_F(LinuxWallpaperTest, KeepsOnlyTheCurrentAndPreviousFreshFiles)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Set);
    }
    EXPECT_FALSE(fs::exists(Fresh(1)));
    EXPECT_EQ(ReadWholeFile(Fresh(2)), "BM picture bytes");
    EXPECT_EQ(ReadWholeFile(Fresh(3)), "BM picture bytes");
    EXPECT_EQ(ReadWholeFile(picture), "BM picture bytes");
    // Rewriting the picture by replacing it leaves the handed-over file as it was.
    WriteWholeFile(picture + ".new", "BM second");
    fs::rename(picture + ".new", picture);
    EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Set);
    EXPECT_EQ(ReadWholeFile(Fresh(3)), "BM picture bytes");
    EXPECT_EQ(ReadWholeFile(Fresh(4)), "BM second");
}

struct SavedSettingCase {
    std::string file;  // under the configuration folder; "" for a GSettings key
    std::string text;  // what it holds; {} stands for the first wallpaper file's path
    Argv key;          // the gsettings query that answers `text`
};

// A desktop that starts again shows the file its saved settings name: that file stays, whatever
// showed the newer pictures meanwhile (the X root while the desktop was stopped, another desktop).
class SavedSettingsTest : public LinuxWallpaperTest,
                          public ::testing::WithParamInterface<SavedSettingCase> {};

TEST_P(SavedSettingsTest, AFileTheSettingsNameIsKept)
{
    const SavedSettingCase& c = GetParam();
    EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Set);
    std::string text = c.text;
    text.replace(text.find("{}"), 2, Fresh(1));
    if (c.file.empty()) {
        runner.Answer(c.key, {true, 0, text, ""});
    } else {
        fs::create_directories(fs::path(ConfigHome() + "/" + c.file).parent_path());
        WriteWholeFile(ConfigHome() + "/" + c.file, text);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Set);
    }
    EXPECT_EQ(ReadWholeFile(Fresh(1)), "BM picture bytes");
    // Unnamed files still go: only the named one, the current and the previous are left.
    EXPECT_FALSE(fs::exists(Fresh(2)));
    EXPECT_FALSE(fs::exists(Fresh(3)));
    EXPECT_TRUE(fs::exists(Fresh(4)));
    EXPECT_TRUE(fs::exists(Fresh(5)));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SavedSettingsTest,
    ::testing::Values(
        SavedSettingCase{
            "pcmanfm-qt/lxqt/settings.conf", "[Desktop]\nWallpaper={}\nWallpaperMode=tile\n", {}},
        SavedSettingCase{
            "pcmanfm/LXDE/desktop-items-0.conf", "[*]\nwallpaper_mode=tile\nwallpaper={}\n", {}},
        SavedSettingCase{"xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml",
                         "<property name=\"last-image\" type=\"string\" value=\"{}\"/>\n",
                         {}},
        SavedSettingCase{"plasma-org.kde.plasma.desktop-appletsrc",
                         "[Containments][1][Wallpaper][org.kde.image][General]\n"
                         "FillMode=3\nImage=file://{}\n",
                         {}},
        SavedSettingCase{"",
                         "'file://{}'\n",
                         {"gsettings", "get", "org.gnome.desktop.background", "picture-uri-dark"}},
        SavedSettingCase{
            "", "'{}'\n", {"gsettings", "get", "org.mate.background", "picture-filename"}}));

TEST_F(LinuxWallpaperTest, ANameThatOnlyBeginsLikeTheFileKeepsNothing)
{
    fs::create_directories(ConfigHome() + "/pcmanfm-qt/lxqt");
    WriteWholeFile(ConfigHome() + "/pcmanfm-qt/lxqt/settings.conf",
                   "[Desktop]\nWallpaper=" + Fresh(1) + "0\nother=" + Fresh(1) + ".old\n");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SetOn("X-Cinnamon", picture), WallpaperStatus::Set);
    }
    EXPECT_FALSE(fs::exists(Fresh(1)));
}

TEST_F(LinuxWallpaperTest, MissingPictureFailsWithoutRunningAnything)
{
    EXPECT_EQ(SetOn("GNOME", TempPath("absent.bmp")), WallpaperStatus::Failed);
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(LinuxWallpaperTest, NoDisplayMeansNoDesktop)
{
    LinuxWallpaper wallpaper(runner, {"", "", "", "", "", ConfigHome()}, RootSnapshot());
    EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::NoDesktop);
    EXPECT_EQ(wallpaper.FailureReason(),
              "壁紙を表示する画面がありません（DISPLAY が設定されていません）。");
    EXPECT_EQ(wallpaper.CurrentWallpaperPath(), std::nullopt);
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(LinuxWallpaperTest, AWaylandDesktopWithoutAWayToSetTheWallpaperSaysSo)
{
    DesktopSession weston{"", "", "", "", "wayland-1", ConfigHome()};
    weston.sessionType = "wayland";
    LinuxWallpaper wallpaper(runner, weston, RootSnapshot());
    EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Failed);
    EXPECT_EQ(wallpaper.FailureReason(),
              "Wayland のデスクトップ wayland-1 には、プログラムから壁紙を設定する方法がありません"
              "（設定できるのは GNOME、KDE Plasma、sway です）。");
    EXPECT_TRUE(runner.runs.empty());
}

struct CurrentCase {
    std::string desktop;
    Argv query;
    std::string output;
    std::optional<std::string> path;
};

class CurrentWallpaperTest : public ::testing::TestWithParam<CurrentCase> {};

TEST_P(CurrentWallpaperTest, ReadsThePictureFromTheDesktopsSettings)
{
    ScriptedCommandRunner runner;
    runner.Answer(GetParam().query, {true, 0, GetParam().output, ""});
    runner.Answer({"xfconf-query", "-c", "xfce4-desktop", "-l"},
                  {true, 0,
                   "/backdrop/screen0/monitor0/workspace0/image-style\n"
                   "/backdrop/screen0/monitor0/workspace0/last-image\n",
                   ""});
    // Where the desktop names no file, the root window of this unreachable display has none.
    LinuxWallpaper wallpaper(runner, {GetParam().desktop, ":9876", "", ""}, "");
    EXPECT_EQ(wallpaper.CurrentWallpaperPath(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, CurrentWallpaperTest,
    ::testing::Values(
        CurrentCase{"GNOME",
                    {"gsettings", "get", "org.gnome.desktop.background", "picture-uri"},
                    "'file:///home/u/it%27s%20here.png'\n",
                    "/home/u/it's here.png"},
        CurrentCase{"GNOME",
                    {"gsettings", "get", "org.gnome.desktop.background", "picture-uri"},
                    "''\n",
                    std::nullopt},
        CurrentCase{"GNOME",
                    {"gsettings", "get", "org.gnome.desktop.background", "picture-uri"},
                    "'https://example.org/x.png'\n",
                    std::nullopt},
        CurrentCase{"MATE",
                    {"gsettings", "get", "org.mate.background", "picture-filename"},
                    "'/usr/share/it\\'s.jpg'\n",
                    "/usr/share/it's.jpg"},
        CurrentCase{"XFCE",
                    {"xfconf-query", "-c", "xfce4-desktop", "-p",
                     "/backdrop/screen0/monitor0/workspace0/last-image"},
                    "/home/u/a b.jpg\n",
                    "/home/u/a b.jpg"},
        CurrentCase{"LXQt", {"pcmanfm-qt"}, "", std::nullopt},
        CurrentCase{"", {"xprop"}, "", std::nullopt}));
