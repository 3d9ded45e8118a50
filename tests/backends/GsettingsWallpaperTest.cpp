// GNOME's shell scales a small picture over the monitor even in the tiled style, so GNOME gets the
// picture tiled to the whole screen and the spanned style; the other GSettings desktops tile.
#include <gtest/gtest.h>

#include "TiledPictures.h"
#include "backends/linux/GsettingsWallpaper.h"

using Argv = std::vector<std::string>;

class GsettingsWallpaperTest : public HandedTileTest {
protected:
    WallpaperStatus Set(GsettingsLayout layout, std::optional<ScreenSize> screen)
    {
        GsettingsWallpaper wallpaper(runner, std::move(layout), [screen] { return screen; });
        return wallpaper.SetTiledWallpaper(Handed());
    }

    ScriptedCommandRunner runner;
};

TEST_F(GsettingsWallpaperTest, GnomeGetsTheTileRepeatedOverTheWholeScreenSpanned)
{
    EXPECT_EQ(Set(GnomeLayout(), ScreenSize{53, 21}), WallpaperStatus::Set);
    const std::string schema = "org.gnome.desktop.background";
    const std::string uri = "'file://" + TempPath("wallpaper-1.bmp") + "'";
    EXPECT_EQ(runner.runs, (std::vector<Argv>{
                               {"gsettings", "set", schema, "picture-options", "'spanned'"},
                               {"gsettings", "set", schema, "picture-uri", uri},
                               {"gsettings", "set", schema, "picture-uri-dark", uri},
                           }));
    ExpectHandedTiledTo({53, 21});
}

TEST_F(GsettingsWallpaperTest, ScreenSmallerThanThePictureShowsItsTopLeft)
{
    EXPECT_EQ(Set(GnomeLayout(), ScreenSize{4, 3}), WallpaperStatus::Set);
    ExpectHandedTiledTo({4, 3});
}

TEST_F(GsettingsWallpaperTest, UnknownScreenKeepsThePictureAndTheTiledStyle)
{
    EXPECT_EQ(Set(GnomeLayout(), std::nullopt), WallpaperStatus::Set);
    ASSERT_FALSE(runner.runs.empty());
    EXPECT_EQ(runner.runs[0].back(), "'wallpaper'");
    EXPECT_EQ(ReadWholeFile(TempPath("wallpaper-1.bmp")), ReadWholeFile(TempPath("default.bmp")));
}

TEST_F(GsettingsWallpaperTest, CinnamonAndMateTileThemselves)
{
    EXPECT_EQ(Set(CinnamonLayout(), ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(Set(MateLayout(), ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs[0].back(), "'wallpaper'");
    EXPECT_EQ(runner.runs[2].back(), "'wallpaper'");
    MImage same;
    ASSERT_GE(LoadBmp(same, TempPath("wallpaper-1.bmp")), 0);
    EXPECT_EQ(same.width, 7);
}
