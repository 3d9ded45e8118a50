// Each desktop's wallpaper setter, checked by the exact argument lists it hands the runner: the
// desktop's own program is looked for first, an unreachable screen is a failure, and no wallpaper
// file a desktop's saved settings still name is removed.
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopProbes.h"
#include "backends/linux/LinuxWallpaper.h"
#include "imaging/BmpFile.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

class LinuxWallpaperTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        picture = TempPath("default.bmp");
        WriteWholeFile(picture, "BM picture bytes");
        runner.Answer(kGnomeShellRunning, {true, 0, "   boolean true\n", ""});
        runner.Answer(kPlasmaShellRunning, {true, 0, "   boolean true\n", ""});
    }

    // The display cannot be reached, so the screen's size is unknown and the root window refuses.
    WallpaperStatus SetOn(const std::string& desktop, const std::string& path)
    {
        LinuxWallpaper wallpaper(
            runner, {desktop, kUnreachableDisplay, "", TempPath("run"), "", ConfigHome()},
            RootSnapshot());
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(path);
        reason = wallpaper.FailureReason();
        return status;
    }

    std::string RootSnapshot() const { return TempPath("wallpaper/desktop-now.bmp"); }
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
    ScriptedCommandRunner runner;
    std::string picture;
    std::string reason;
};

// Without the screen's size the spanned picture cannot be made; an X server that refuses the
// connection (no authorization) is no screen, and no other style is set in its place.
TEST_F(LinuxWallpaperTest, GnomeWithoutAReachableScreenSetsNothingAndSaysWhy)
{
    EXPECT_EQ(SetOn("ubuntu:GNOME", picture), WallpaperStatus::Failed);
    EXPECT_EQ(runner.runs, std::vector<Argv>{kGnomeShellRunning});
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
    runner.Answer(kMutterGetCurrentState,
                  {true, 0,
                   "(uint32 1, [(('Meta-0', 'MetaProducts Inc.', 'MetaMonitor', '0x1'), "
                   "[('16x10@60.000', 16, 10, 60.0, 1.0, [1.0], {'is-current': <true>})], {})], "
                   "[(0, 0, 1.0, uint32 0, true, [('Meta-0', 'MetaProducts Inc.', 'MetaMonitor', "
                   "'0x1')], {})], {'layout-mode': <uint32 2>})\n",
                   ""});
    for (const std::string display : {"", ":0"}) {
        runner.runs.clear();
        LinuxWallpaper wallpaper(runner, {"GNOME", display, "", "", "wayland-0", ConfigHome()},
                                 RootSnapshot());
        EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Set) << display;
        const std::string fresh = display.empty() ? Fresh(1) : Fresh(2);
        const std::string schema = "org.gnome.desktop.background";
        EXPECT_EQ(Requests(runner.runs),
                  (std::vector<Argv>{
                      kGnomeShellRunning,
                      kMutterGetCurrentState,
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
    runner.Answer({"gdbus"}, {true, 1, "", "Error: Timeout was reached\n"});
    LinuxWallpaper wallpaper(runner, {"GNOME", ":0", "", "", "wayland-0", ConfigHome()},
                             RootSnapshot());
    EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Failed);
    EXPECT_EQ(wallpaper.FailureReason(),
              "画面の大きさが分かりませんでした。\ngdbus: Error: Timeout was reached");

    ScriptedCommandRunner stopped;
    stopped.Answer(kGnomeShellRunning, {true, 0, "   boolean false\n", ""});
    LinuxWallpaper without(stopped, {"GNOME", ":0", "", "", "wayland-0", ConfigHome()},
                           RootSnapshot());
    EXPECT_EQ(without.SetTiledWallpaper(picture), WallpaperStatus::NoDesktop);
    EXPECT_EQ(without.FailureReason(), "gnome-shell が動いていません。");
    EXPECT_EQ(Requests(stopped.runs), std::vector<Argv>{kGnomeShellRunning});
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
        runner.runs,
        (std::vector<Argv>{
            kCinnamonBackgroundRunning,
            {"gsettings", "set", cinnamon, "picture-options", "'wallpaper'"},
            {"gsettings", "set", cinnamon, "picture-uri", "'file://" + Fresh(1) + "'"},
            kMateDesktopRunning,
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
    EXPECT_EQ(SetOn("XFCE", picture), WallpaperStatus::Set);
    auto set = [](const std::string& property, const std::string& type, const std::string& value) {
        return Argv{"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type,
                    "-s",           value};
    };
    const std::string edp = "/backdrop/screen0/monitoreDP-1/workspace0/";
    const std::string hdmi = "/backdrop/screen0/monitorHDMI-1/workspace0/";
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               kXfdesktopRunning,
                               {"xfconf-query", "-c", "xfce4-desktop", "-l"},
                               {"xrandr", "--listmonitors"},
                               set(edp + "image-style", "int", "2"),
                               set(edp + "last-image", "string", Fresh(1)),
                               set(hdmi + "image-style", "int", "2"),
                               set(hdmi + "last-image", "string", Fresh(1)),
                           }));
}

TEST_F(LinuxWallpaperTest, XfceResetsEveryExistingPictureProperty)
{
    const std::string a = "/backdrop/screen0/monitorVGA-1/workspace0/";
    const std::string b = "/backdrop/screen0/monitor0/";
    runner.Answer({"xfconf-query", "-c", "xfce4-desktop", "-l"},
                  {true, 0, a + "last-image\n" + a + "image-style\n" + b + "image-path\n", ""});
    EXPECT_EQ(SetOn("XFCE", picture), WallpaperStatus::Set);
    auto set = [](const std::string& property, const std::string& type, const std::string& value) {
        return Argv{"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-n", "-t", type,
                    "-s",           value};
    };
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               kXfdesktopRunning,
                               {"xfconf-query", "-c", "xfce4-desktop", "-l"},
                               set(a + "last-image", "string", ""),
                               set(a + "image-style", "int", "2"),
                               set(a + "last-image", "string", Fresh(1)),
                               set(b + "image-path", "string", ""),
                               set(b + "image-style", "int", "2"),
                               set(b + "image-path", "string", Fresh(1)),
                           }));
}

// Its tiles would start from the centre of the screen: without the screen's size, nothing is set.
TEST_F(LinuxWallpaperTest, PlasmaWithoutAReachableScreenSetsNothing)
{
    EXPECT_EQ(SetOn("KDE", picture), WallpaperStatus::Failed);
    EXPECT_EQ(runner.runs, std::vector<Argv>{kPlasmaShellRunning});
    EXPECT_EQ(reason,
              "画面の大きさが分かりませんでした。\nX ディスプレイ :9876 に接続できませんでした。");
}

TEST_F(LinuxWallpaperTest, LxqtAndLxdeUsePcmanfmInTileMode)
{
    runner.Answer(kPcmanfmQtRunning, {true, 0, "   boolean true\n", ""});
    EXPECT_EQ(SetOn("LXQt", picture), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("LXDE", picture), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs,
              (std::vector<Argv>{
                  kPcmanfmQtRunning,
                  {"pcmanfm-qt", "--set-wallpaper=" + Fresh(1), "--wallpaper-mode=tile"},
                  kPcmanfmRunning,
                  {"pcmanfm", "--set-wallpaper=" + Fresh(2), "--wallpaper-mode=tile"},
              }));
}

TEST_F(LinuxWallpaperTest, PcmanfmQtDesktopNotRunningIsNoSuccess)
{
    MImage small;
    small.SetSizeFilled(2, 2, 9);
    ASSERT_EQ(WriteBmp(nullptr, picture, small), 0);
    for (const std::string answer : {"   boolean false\n", ""}) {
        runner.runs.clear();
        runner.Answer(kPcmanfmQtRunning, {true, 0, answer, ""});
        // Without a reachable display there is no root window to fall back on either.
        EXPECT_EQ(SetOn("LXQt", picture), WallpaperStatus::Failed) << answer;
        EXPECT_EQ(runner.runs, std::vector<Argv>{kPcmanfmQtRunning});
        EXPECT_EQ(reason.rfind("pcmanfm-qt のデスクトップが動いていません。\n", 0), 0u) << reason;
    }
    runner.runs.clear();
    runner.Answer(kPcmanfmQtRunning, {false, -1, "", ""});
    EXPECT_EQ(SetOn("LXQt", picture), WallpaperStatus::Failed);
}

struct UndrawnCase {
    std::string desktop;
    Argv probe;
    CommandResult answer;
    std::string reason;
};

// Where the program that draws the wallpaper is not running and no X server can take it on its
// root window, nothing is shown, and the command says so.
TEST_F(LinuxWallpaperTest, DesktopNotRunningWithoutAReachableRootFails)
{
    const std::string root = "\nX ディスプレイ :9876 に接続できませんでした。";
    const UndrawnCase cases[] = {
        {"XFCE", kXfdesktopRunning, {true, 1, "", ""}, "xfdesktop が動いていません。" + root},
        {"GNOME",
         kGnomeShellRunning,
         {true, 0, "   boolean false\n", ""},
         "gnome-shell が動いていません。" + root},
        {"KDE", kPlasmaShellRunning, {false, -1, "", ""}, "plasmashell が動いていません。" + root},
        {"LXDE",
         kPcmanfmRunning,
         {true, 1, "", ""},
         "pcmanfm のデスクトップが動いていません。" + root},
    };
    MImage small;
    small.SetSizeFilled(2, 2, 9);
    ASSERT_EQ(WriteBmp(nullptr, picture, small), 0);
    for (const UndrawnCase& c : cases) {
        ScriptedCommandRunner scripted;
        scripted.Answer(c.probe, c.answer);
        LinuxWallpaper wallpaper(
            scripted, {c.desktop, kUnreachableDisplay, "", TempPath("run"), "", ConfigHome()},
            RootSnapshot());
        EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Failed) << c.desktop;
        EXPECT_EQ(Requests(scripted.runs), std::vector<Argv>{c.probe}) << c.desktop;
        EXPECT_EQ(wallpaper.FailureReason(), c.reason);
    }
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
    EXPECT_EQ(runner.runs.back().back(), "'file://" + encoded + "wallpaper-1.bmp'");
    runner.runs.clear();
    // GVariant quoting: the quote is escaped, nothing else changes.
    EXPECT_EQ(SetOn("MATE", odd), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs.back().back(),
              "'" + tempDir.string() + "/it\\'s a \"dir\" $HOME/wallpaper/wallpaper-2.bmp'");
    EXPECT_EQ(SetOn("LXDE", odd), WallpaperStatus::Set);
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
        CurrentCase{"KDE", {"dbus-send"}, "   file:///home/u/pic.png\n", "/home/u/pic.png"},
        CurrentCase{"LXQt", {"pcmanfm-qt"}, "", std::nullopt},
        CurrentCase{"", {"xprop"}, "", std::nullopt}));

struct KindCase {
    DesktopSession session;
    DesktopKind kind;
};

class DesktopKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(DesktopKindTest, FirstKnownNameWins)
{
    EXPECT_EQ(GetParam().session.Kind(), GetParam().kind);
}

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
