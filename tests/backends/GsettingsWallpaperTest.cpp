// GNOME's shell scales a small picture over the monitor even in the tiled style, so GNOME gets the
// picture tiled to the whole screen and the spanned style; the other GSettings desktops tile.
// Nothing is set while the program that draws the wallpaper does not show itself on this session's
// bus (a private one here, on which the test owns the desktops' names).
#include <gtest/gtest.h>

#include "PrivateSessionBus.h"
#include "SetterRequests.h"
#include "SettingsKeepingRunner.h"
#include "TiledPictures.h"
#include "backends/linux/GsettingsWallpaper.h"

using Argv = std::vector<std::string>;

class GsettingsWallpaperTest : public HandedTileTest {
protected:
    void SetUp() override
    {
        HandedTileTest::SetUp();
        ASSERT_TRUE(bus.ready());
        for (const char* name : {"org.gnome.Shell", "org.Cinnamon", "org.mate.SettingsDaemon"}) {
            ASSERT_TRUE(bus.Own(name));
        }
    }

    WallpaperStatus Set(GsettingsLayout layout, ScreenReading screen)
    {
        GsettingsWallpaper wallpaper(runner, {client, ""}, std::move(layout),
                                     [screen] { return screen; });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    PrivateSessionBus bus;
    SessionBus client{bus.address()};
    SettingsKeepingRunner runner;
    std::string reason;
};

TEST_F(GsettingsWallpaperTest, GnomeGetsTheTileRepeatedOverTheWholeScreenSpanned)
{
    EXPECT_EQ(Set(GnomeLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    const std::string schema = "org.gnome.desktop.background";
    const std::string uri = "'file://" + TempPath("wallpaper-1.bmp") + "'";
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               {"gsettings", "set", schema, "picture-options", "'spanned'"},
                               {"gsettings", "set", schema, "picture-uri", uri},
                               {"gsettings", "set", schema, "picture-uri-dark", uri},
                               {"gsettings", "get", schema, "picture-uri"},
                           }));
    ExpectHandedTiledTo({53, 21});
}

TEST_F(GsettingsWallpaperTest, GnomeWithoutDarkKeyStillSucceeds)
{
    runner.Answer({"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark"},
                  {true, 1, "", "No such key"});
    EXPECT_EQ(Set(GnomeLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    EXPECT_EQ(reason, "");
}

TEST_F(GsettingsWallpaperTest, ScreenSmallerThanThePictureShowsItsTopLeft)
{
    EXPECT_EQ(Set(GnomeLayout(), {ScreenSize{4, 3}, ""}), WallpaperStatus::Set);
    ExpectHandedTiledTo({4, 3});
}

// Any other style shows the canvas scaled over the monitor: no wallpaper is better than that.
TEST_F(GsettingsWallpaperTest, UnknownScreenSetsNothingAndSaysWhy)
{
    EXPECT_EQ(Set(GnomeLayout(), {std::nullopt, "X ディスプレイ :5 に接続できませんでした。"}),
              WallpaperStatus::Failed);
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(reason,
              "画面の大きさが分かりませんでした。\nX ディスプレイ :5 に接続できませんでした。");
    EXPECT_EQ(ReadWholeFile(TempPath("wallpaper-1.bmp")), ReadWholeFile(TempPath("default.bmp")));
}

TEST_F(GsettingsWallpaperTest, CinnamonAndMateTileThemselves)
{
    EXPECT_EQ(Set(CinnamonLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    EXPECT_EQ(Set(MateLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    const std::vector<Argv> requests = Requests(runner.runs);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].back(), "'wallpaper'");
    EXPECT_EQ(requests[1][3], "picture-uri");
    EXPECT_EQ(requests[2].back(), "'wallpaper'");
    EXPECT_EQ(requests[3][3], "picture-filename");
    MImage same;
    ASSERT_GE(LoadBmp(same, TempPath("wallpaper-1.bmp")), 0);
    EXPECT_EQ(same.width, 7);
}

// Settings written with nothing to draw them would be a success nobody sees: a desktop counts only
// where this session's bus shows it (MATE's caja would also show on the display, which there is
// none of here).
TEST_F(GsettingsWallpaperTest, DesktopNotRunningIsNoDesktopAndSetsNothing)
{
    const std::pair<GsettingsLayout, std::string> cases[] = {
        {GnomeLayout(), "gnome-shell が動いていません。"},
        {CinnamonLayout(), "Cinnamon が動いていません。"},
        {MateLayout(), "MATE のデスクトップ（caja、mate-settings-daemon）が動いていません。"},
    };
    PrivateSessionBus empty;
    SessionBus emptyClient(empty.address());
    for (const auto& [layout, notRunning] : cases) {
        ScriptedCommandRunner scripted;
        GsettingsWallpaper wallpaper(scripted, {emptyClient, ""}, layout, [] {
            return ScreenReading{ScreenSize{53, 21}, ""};
        });
        EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::NoDesktop) << notRunning;
        EXPECT_TRUE(scripted.runs.empty());
        EXPECT_EQ(wallpaper.FailureReason(), notRunning);
        EXPECT_EQ(Loaded(Handed()).width, 7);
    }
}

// Without a session bus nothing tells whether the desktop runs: a failure that says why, never a
// success and never the X root in its place.
TEST_F(GsettingsWallpaperTest, NoSessionBusIsAFailureThatSaysWhy)
{
    SessionBus none("");
    ScriptedCommandRunner scripted;
    GsettingsWallpaper wallpaper(scripted, {none, ""}, GnomeLayout(), [] {
        return ScreenReading{ScreenSize{53, 21}, ""};
    });
    EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::Failed);
    EXPECT_EQ(
        wallpaper.FailureReason(),
        "壁紙を描くプログラムが動いているか確かめられませんでした。\n"
        "セッションの D-Bus が見つかりません（DBUS_SESSION_BUS_ADDRESS が設定されていません）。");
    EXPECT_TRUE(scripted.runs.empty());
}

// A store that takes the write but holds something else (another program sets the key back, a
// lock refuses it silently): the desktop does not show the picture, so the command fails.
TEST_F(GsettingsWallpaperTest, APictureKeyThatDoesNotHoldThePictureIsAFailure)
{
    runner.keeps = false;
    runner.Answer({"gsettings", "get", "org.mate.background", "picture-filename"},
                  {true, 0, "'/usr/share/backgrounds/old.png'\n", ""});
    EXPECT_EQ(Set(MateLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Failed);
    EXPECT_EQ(reason,
              "MATE の設定 org.mate.background picture-filename が新しい壁紙になっていません: "
              "'/usr/share/backgrounds/old.png'");
    runner.Answer({"gsettings", "get", "org.cinnamon.desktop.background"},
                  {true, 1, "", "No such schema\n"});
    EXPECT_EQ(Set(CinnamonLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Failed);
    EXPECT_EQ(reason,
              "Cinnamon の設定 org.cinnamon.desktop.background picture-uri が新しい壁紙になっていま"
              "せん: gsettings: No such schema");
}
