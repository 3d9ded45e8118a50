// Plasma lays its tiles out from the centre of the desktop, so it gets the picture already tiled
// to the whole screen; without the screen's size, or without plasmashell, nothing is set.
#include <gtest/gtest.h>

#include "DesktopProbes.h"
#include "TiledPictures.h"
#include "backends/linux/PlasmaWallpaper.h"

using Argv = std::vector<std::string>;

class PlasmaWallpaperTest : public HandedTileTest {
protected:
    void SetUp() override
    {
        HandedTileTest::SetUp();
        runner.Answer(kPlasmaShellRunning, {true, 0, "   boolean true\n", ""});
    }

    WallpaperStatus Set(ScreenReading screen)
    {
        PlasmaWallpaper wallpaper(runner, [screen] { return screen; });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    ScriptedCommandRunner runner;
    std::string reason;
};

TEST_F(PlasmaWallpaperTest, EveryDesktopGetsTheTileRepeatedOverTheWholeScreen)
{
    EXPECT_EQ(Set({ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[0], kPlasmaShellRunning);
    EXPECT_NE(runner.runs[1].back().find("d.writeConfig('Image', 'file://" + Handed() + "');"),
              std::string::npos);
    ExpectHandedTiledTo({53, 21});
}

// Tiles laid out from the centre are not the wallpaper the user expects.
TEST_F(PlasmaWallpaperTest, UnknownScreenSetsNothingAndSaysWhy)
{
    EXPECT_EQ(Set({std::nullopt, "plasmashell: no screen"}), WallpaperStatus::Failed);
    EXPECT_EQ(runner.runs, std::vector<Argv>{kPlasmaShellRunning});
    EXPECT_EQ(reason, "画面の大きさが分かりませんでした。\nplasmashell: no screen");
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

TEST_F(PlasmaWallpaperTest, ShellNotRunningIsNoDesktop)
{
    ScriptedCommandRunner scripted;
    scripted.Answer(kPlasmaShellRunning, {true, 0, "   boolean false\n", ""});
    PlasmaWallpaper wallpaper(scripted, [] { return ScreenReading{ScreenSize{53, 21}, ""}; });
    EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::NoDesktop);
    EXPECT_EQ(wallpaper.FailureReason(), "plasmashell が動いていません。");
    EXPECT_EQ(scripted.runs, std::vector<Argv>{kPlasmaShellRunning});
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

TEST_F(PlasmaWallpaperTest, ScriptRefusedIsAFailure)
{
    runner.Answer({"dbus-send", "--session", "--dest=org.kde.plasmashell"},
                  {true, 1, "",
                   "Error org.freedesktop.DBus.Error.ServiceUnknown: The name "
                   "org.kde.plasmashell was not provided by any .service files\n"});
    EXPECT_EQ(Set({ScreenSize{53, 21}, ""}), WallpaperStatus::Failed);
    EXPECT_EQ(reason.rfind("dbus-send: Error org.freedesktop.DBus.Error.ServiceUnknown", 0), 0u)
        << reason;
}
