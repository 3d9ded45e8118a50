// Plasma lays its tiles out from the centre of the desktop, so it gets the picture already tiled
// to the whole screen.
#include <gtest/gtest.h>

#include "TiledPictures.h"
#include "backends/linux/PlasmaWallpaper.h"

class PlasmaWallpaperTest : public HandedTileTest {
protected:
    WallpaperStatus Set(std::optional<ScreenSize> screen)
    {
        PlasmaWallpaper wallpaper(runner, [screen] { return screen; });
        return wallpaper.SetTiledWallpaper(Handed());
    }

    ScriptedCommandRunner runner;
};

TEST_F(PlasmaWallpaperTest, EveryDesktopGetsTheTileRepeatedOverTheWholeScreen)
{
    EXPECT_EQ(Set(ScreenSize{53, 21}), WallpaperStatus::Set);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_NE(runner.runs[0].back().find("d.writeConfig('Image', 'file://" + Handed() + "');"),
              std::string::npos);
    ExpectHandedTiledTo({53, 21});
}

TEST_F(PlasmaWallpaperTest, UnknownScreenKeepsThePicture)
{
    EXPECT_EQ(Set(std::nullopt), WallpaperStatus::Set);
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

TEST_F(PlasmaWallpaperTest, ShellNotRunningIsAFailure)
{
    runner.Answer({"dbus-send"}, {true, 1, "",
                                  "Error org.freedesktop.DBus.Error.ServiceUnknown: The name "
                                  "org.kde.plasmashell was not provided by any .service files\n"});
    EXPECT_EQ(Set(ScreenSize{53, 21}), WallpaperStatus::Failed);
}
