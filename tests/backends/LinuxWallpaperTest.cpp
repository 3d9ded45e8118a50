// Each desktop's wallpaper setter, checked by the exact argument lists it hands the runner.
#include <gtest/gtest.h>

#include <filesystem>

#include "PcmanfmProbes.h"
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
    }

    // The display cannot be reached, so the screen's size is unknown and the root window refuses.
    WallpaperStatus SetOn(const std::string& desktop, const std::string& path)
    {
        LinuxWallpaper wallpaper(runner, {desktop, kUnreachableDisplay, "", TempPath("run")},
                                 RootSnapshot());
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(path);
        reason = wallpaper.FailureReason();
        return status;
    }

    std::string RootSnapshot() const { return TempPath("wallpaper/desktop-now.bmp"); }

    std::string Fresh(int n) const
    {
        return (tempDir / "wallpaper" / ("wallpaper-" + std::to_string(n) + ".bmp")).string();
    }

    static constexpr const char* kUnreachableDisplay = ":9876";
    ScriptedCommandRunner runner;
    std::string picture;
    std::string reason;
};

TEST_F(LinuxWallpaperTest, GnomeSetsBothPictureKeysAsUrisAndTiles)
{
    EXPECT_EQ(SetOn("ubuntu:GNOME", picture), WallpaperStatus::Set);
    const std::string uri = "'file://" + Fresh(1) + "'";
    const std::string schema = "org.gnome.desktop.background";
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               {"gsettings", "set", schema, "picture-options", "'wallpaper'"},
                               {"gsettings", "set", schema, "picture-uri", uri},
                               {"gsettings", "set", schema, "picture-uri-dark", uri},
                           }));
}

TEST_F(LinuxWallpaperTest, GnomeWithoutDarkKeyStillSucceeds)
{
    runner.Answer({"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark"},
                  {true, 1, "", "No such key"});
    EXPECT_EQ(SetOn("Budgie:GNOME", picture), WallpaperStatus::Set);
    EXPECT_EQ(reason, "");
}

TEST_F(LinuxWallpaperTest, MissingToolFailsAndSaysSo)
{
    runner.missingPrograms.insert("gsettings");
    EXPECT_EQ(SetOn("GNOME", picture), WallpaperStatus::Failed);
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
    EXPECT_EQ(SetOn("XFCE", picture), WallpaperStatus::Set);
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
                               {"xfconf-query", "-c", "xfce4-desktop", "-l"},
                               set(a + "last-image", "string", ""),
                               set(a + "image-style", "int", "2"),
                               set(a + "last-image", "string", Fresh(1)),
                               set(b + "image-path", "string", ""),
                               set(b + "image-style", "int", "2"),
                               set(b + "image-path", "string", Fresh(1)),
                           }));
}

TEST_F(LinuxWallpaperTest, PlasmaUsesTheScriptingInterfaceWithTiledFillMode)
{
    EXPECT_EQ(SetOn("KDE", picture), WallpaperStatus::Set);
    const std::string script =
        "string:var all = desktops(); for (var i = 0; i < all.length; i++) { var d = all[i]; "
        "d.wallpaperPlugin = 'org.kde.image'; "
        "d.currentConfigGroup = Array('Wallpaper', 'org.kde.image', 'General'); "
        "d.writeConfig('Image', 'file://" +
        Fresh(1) + "'); d.writeConfig('FillMode', 3); }";
    EXPECT_EQ(runner.runs,
              (std::vector<Argv>{{"dbus-send", "--session", "--dest=org.kde.plasmashell",
                                  "--type=method_call", "--print-reply=literal", "/PlasmaShell",
                                  "org.kde.PlasmaShell.evaluateScript", script}}));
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
        EXPECT_EQ(SetOn("LXQt", picture), WallpaperStatus::NoDesktop) << answer;
        EXPECT_EQ(runner.runs, std::vector<Argv>{kPcmanfmQtRunning});
        EXPECT_EQ(reason.rfind("pcmanfm-qt のデスクトップが動いていません。\n", 0), 0u) << reason;
    }
    runner.runs.clear();
    runner.Answer(kPcmanfmQtRunning, {false, -1, "", ""});
    EXPECT_EQ(SetOn("LXQt", picture), WallpaperStatus::NoDesktop);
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

    EXPECT_EQ(SetOn("GNOME", odd), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("MATE", odd), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("LXDE", odd), WallpaperStatus::Set);
    EXPECT_EQ(SetOn("sway", odd), WallpaperStatus::Set);

    const std::string encoded = tempDir.string() + "/it%27s%20a%20%22dir%22%20%24HOME/wallpaper/";
    EXPECT_EQ(runner.runs[1].back(), "'file://" + encoded + "wallpaper-1.bmp'");
    // GVariant quoting: the quote is escaped, nothing else changes.
    EXPECT_EQ(runner.runs[4].back(),
              "'" + tempDir.string() + "/it\\'s a \"dir\" $HOME/wallpaper/wallpaper-2.bmp'");
    EXPECT_EQ(runner.runs[6],
              (Argv{"pcmanfm", "--set-wallpaper=" + fresh + "3.bmp", "--wallpaper-mode=tile"}));
    // sway would split and expand the name, so it gets a plain-named link to the file.
    const std::string link = TempPath("run") + "/sylvoseer/wallpaper";
    EXPECT_EQ(runner.runs[7], (Argv{"swaymsg", "output", "*", "bg", link, "tile"}));
    EXPECT_EQ(fs::read_symlink(link).string(), fresh + "4.bmp");
}

TEST_F(LinuxWallpaperTest, KeepsOnlyTheCurrentAndPreviousFreshFiles)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SetOn("GNOME", picture), WallpaperStatus::Set);
    }
    EXPECT_FALSE(fs::exists(Fresh(1)));
    EXPECT_EQ(ReadWholeFile(Fresh(2)), "BM picture bytes");
    EXPECT_EQ(ReadWholeFile(Fresh(3)), "BM picture bytes");
    EXPECT_EQ(ReadWholeFile(picture), "BM picture bytes");
    // Rewriting the picture by replacing it leaves the handed-over file as it was.
    WriteWholeFile(picture + ".new", "BM second");
    fs::rename(picture + ".new", picture);
    EXPECT_EQ(SetOn("GNOME", picture), WallpaperStatus::Set);
    EXPECT_EQ(ReadWholeFile(Fresh(3)), "BM picture bytes");
    EXPECT_EQ(ReadWholeFile(Fresh(4)), "BM second");
}

TEST_F(LinuxWallpaperTest, MissingPictureFailsWithoutRunningAnything)
{
    EXPECT_EQ(SetOn("GNOME", TempPath("absent.bmp")), WallpaperStatus::Failed);
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(LinuxWallpaperTest, NoDisplayMeansNoDesktop)
{
    LinuxWallpaper wallpaper(runner, {"", "", "", ""}, RootSnapshot());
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
