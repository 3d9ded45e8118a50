// Plasma lays its tiles out from the centre of the desktop, so it gets the picture already tiled
// to the whole screen; without the screen's size, or without plasmashell on this session's bus (a
// private one here, on which the test plays plasmashell), nothing is set.
#include <gtest/gtest.h>

#include "PrivateSessionBus.h"
#include "TiledPictures.h"
#include "backends/linux/PlasmaWallpaper.h"

class PlasmaWallpaperTest : public HandedTileTest {
protected:
    void SetUp() override
    {
        HandedTileTest::SetUp();
        ASSERT_TRUE(bus.ready());
        ASSERT_TRUE(bus.Own("org.kde.plasmashell"));
        PlayShellHolding("file://" + Handed());
    }

    // plasmashell, whose two desktops hold `uri` when asked after a change.
    void PlayShellHolding(const std::string& uri)
    {
        bus.Answer([uri](const std::string&, GVariant* parameters) {
            const gchar* script = nullptr;
            g_variant_get(parameters, "(&s)", &script);
            const bool readBack =
                std::string(script).find("d.wallpaperPlugin") != std::string::npos;
            const std::string held = "org.kde.image " + uri + "\n";
            return g_variant_new("(s)", readBack ? (held + held).c_str() : "");
        });
    }

    WallpaperStatus Set(ScreenReading screen)
    {
        PlasmaWallpaper wallpaper({client, ""}, [screen] { return screen; });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    PrivateSessionBus bus;
    SessionBus client{bus.address()};
    std::string reason;
};

TEST_F(PlasmaWallpaperTest, EveryDesktopGetsTheTileRepeatedOverTheWholeScreen)
{
    EXPECT_EQ(Set({ScreenSize{53, 21}, ""}), WallpaperStatus::Set);
    const std::vector<std::string> calls = bus.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("evaluateScript var all = desktops();", 0), 0u) << calls[0];
    EXPECT_NE(calls[1].find("print(d.wallpaperPlugin + ' ' + d.readConfig('Image')"),
              std::string::npos)
        << calls[1];
    EXPECT_NE(calls[0].find("d.writeConfig('Image', 'file://" + Handed() + "');"),
              std::string::npos)
        << calls[0];
    EXPECT_NE(calls[0].find("d.writeConfig('FillMode', 3);"), std::string::npos);
    ExpectHandedTiledTo({53, 21});
}

// Tiles laid out from the centre are not the wallpaper the user expects.
TEST_F(PlasmaWallpaperTest, UnknownScreenSetsNothingAndSaysWhy)
{
    EXPECT_EQ(Set({std::nullopt, "plasmashell: no screen"}), WallpaperStatus::Failed);
    EXPECT_TRUE(bus.Calls().empty());
    EXPECT_EQ(reason, "画面の大きさが分かりませんでした。\nplasmashell: no screen");
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

TEST_F(PlasmaWallpaperTest, ShellNotOnThisSessionsBusIsNoDesktop)
{
    PrivateSessionBus other;
    SessionBus otherClient(other.address());
    PlasmaWallpaper wallpaper({otherClient, ""}, [] {
        return ScreenReading{ScreenSize{53, 21}, ""};
    });
    EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::NoDesktop);
    EXPECT_EQ(wallpaper.FailureReason(), "plasmashell が動いていません。");
    EXPECT_TRUE(bus.Calls().empty());
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

TEST_F(PlasmaWallpaperTest, ScriptRefusedIsAFailure)
{
    bus.Answer([](const std::string&, GVariant*) { return nullptr; });
    EXPECT_EQ(Set({ScreenSize{53, 21}, ""}), WallpaperStatus::Failed);
    EXPECT_EQ(reason, "org.kde.plasmashell evaluateScript: evaluateScript refused");
}

// A shell whose desktops do not hold the picture afterwards shows something else.
TEST_F(PlasmaWallpaperTest, DesktopsThatDoNotHoldThePictureAreAFailure)
{
    PlayShellHolding("file:///home/u/old.png");
    EXPECT_EQ(Set({ScreenSize{53, 21}, ""}), WallpaperStatus::Failed);
    EXPECT_EQ(reason,
              "plasmashell のデスクトップが新しい壁紙になっていません: org.kde.image "
              "file:///home/u/old.png");
}

TEST_F(PlasmaWallpaperTest, TheCurrentPictureIsTheFirstDesktopsImage)
{
    bus.Answer([](const std::string&, GVariant*) {
        return g_variant_new("(s)", "file:///home/u/it%27s.png\n");
    });
    PlasmaWallpaper wallpaper({client, ""}, [] { return ScreenReading{}; });
    EXPECT_EQ(wallpaper.CurrentWallpaperPath(), "/home/u/it's.png");
    EXPECT_NE(bus.Calls().at(0).find("print(d.readConfig('Image'));"), std::string::npos);
}
