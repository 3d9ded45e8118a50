// GNOME's shell scales a small picture over the monitor even in the tiled style, so GNOME gets the
// picture tiled to the whole screen and the spanned style; the other GSettings desktops tile.
// Nothing is set while the program that draws the wallpaper is not running.
#include <gtest/gtest.h>

#include "DesktopProbes.h"
#include "TiledPictures.h"
#include "backends/linux/GsettingsWallpaper.h"

using Argv = std::vector<std::string>;

class GsettingsWallpaperTest : public HandedTileTest {
protected:
    void SetUp() override
    {
        HandedTileTest::SetUp();
        runner.Answer(kAnyBusOwnerProbe, {true, 0, "   boolean true\n", ""});
    }

    WallpaperStatus Set(GsettingsLayout layout, ScreenReading screen)
    {
        GsettingsWallpaper wallpaper(runner, std::move(layout), [screen] { return screen; });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    ScriptedCommandRunner runner;
    std::string reason;
};

TEST_F(GsettingsWallpaperTest, GnomeGetsTheTileRepeatedOverTheWholeScreenSpanned)
{
    EXPECT_EQ(Set(GnomeLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    const std::string schema = "org.gnome.desktop.background";
    const std::string uri = "'file://" + TempPath("wallpaper-1.bmp") + "'";
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               kGnomeShellRunning,
                               {"gsettings", "set", schema, "picture-options", "'spanned'"},
                               {"gsettings", "set", schema, "picture-uri", uri},
                               {"gsettings", "set", schema, "picture-uri-dark", uri},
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
    EXPECT_EQ(runner.runs, std::vector<Argv>{kGnomeShellRunning});
    EXPECT_EQ(reason,
              "画面の大きさが分かりませんでした。\nX ディスプレイ :5 に接続できませんでした。");
    EXPECT_EQ(ReadWholeFile(TempPath("wallpaper-1.bmp")), ReadWholeFile(TempPath("default.bmp")));
}

TEST_F(GsettingsWallpaperTest, CinnamonAndMateTileThemselves)
{
    EXPECT_EQ(Set(CinnamonLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    EXPECT_EQ(Set(MateLayout(), {ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    ASSERT_EQ(runner.runs.size(), 6u);
    EXPECT_EQ(runner.runs[0], kCinnamonBackgroundRunning);
    EXPECT_EQ(runner.runs[1].back(), "'wallpaper'");
    EXPECT_EQ(runner.runs[3], kMateDesktopRunning);
    EXPECT_EQ(runner.runs[4].back(), "'wallpaper'");
    MImage same;
    ASSERT_GE(LoadBmp(same, TempPath("wallpaper-1.bmp")), 0);
    EXPECT_EQ(same.width, 7);
}

struct NotDrawnCase {
    GsettingsLayout layout;
    Argv probe;
    CommandResult answer;
    std::string reason;
};

// Settings written with nothing to draw them would be a success nobody sees.
TEST_F(GsettingsWallpaperTest, DesktopNotRunningIsNoDesktopAndSetsNothing)
{
    const NotDrawnCase cases[] = {
        {GnomeLayout(),
         kGnomeShellRunning,
         {true, 0, "   boolean false\n", ""},
         "gnome-shell が動いていません。"},
        {GnomeLayout(), kGnomeShellRunning, {false, -1, "", ""}, "gnome-shell が動いていません。"},
        {CinnamonLayout(),
         kCinnamonBackgroundRunning,
         {true, 1, "", ""},
         "Cinnamon の背景（csd-background）が動いていません。"},
        {MateLayout(),
         kMateDesktopRunning,
         {true, 1, "", ""},
         "MATE のデスクトップ（caja、mate-settings-daemon）が動いていません。"},
    };
    for (const NotDrawnCase& c : cases) {
        ScriptedCommandRunner scripted;
        scripted.Answer(c.probe, c.answer);
        GsettingsWallpaper wallpaper(scripted, c.layout, [] {
            return ScreenReading{ScreenSize{53, 21}, ""};
        });
        EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::NoDesktop) << c.reason;
        EXPECT_EQ(scripted.runs, std::vector<Argv>{c.probe});
        EXPECT_EQ(wallpaper.FailureReason(), c.reason);
        EXPECT_EQ(Loaded(Handed()).width, 7);
    }
}
