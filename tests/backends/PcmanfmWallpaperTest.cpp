// LXQt's pcmanfm-qt keeps the picture mode its profile had, so it gets the picture already tiled
// to the screen; LXDE's pcmanfm tiles the picture itself. Neither is asked while its desktop is
// not running.
#include <gtest/gtest.h>

#include "DesktopProbes.h"
#include "TiledPictures.h"
#include "backends/linux/PcmanfmWallpaper.h"

using Argv = std::vector<std::string>;

class PcmanfmWallpaperTest : public HandedTileTest {
protected:
    void SetUp() override
    {
        HandedTileTest::SetUp();
        runner.Answer(kPcmanfmQtRunning, {true, 0, "   boolean true\n", ""});
    }

    WallpaperStatus Set(PcmanfmFlavour flavour, std::optional<ScreenSize> screen)
    {
        PcmanfmWallpaper wallpaper(runner, flavour, [screen] {
            return ScreenReading{screen, "unknown"};
        });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    ScriptedCommandRunner runner;
    std::string reason;
};

TEST_F(PcmanfmWallpaperTest, LxqtGetsTheTileRepeatedOverTheWholeScreen)
{
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs, (std::vector<Argv>{kPcmanfmQtRunning,
                                              {"pcmanfm-qt", "--set-wallpaper=" + Handed(),
                                               "--wallpaper-mode=tile"}}));
    ExpectHandedTiledTo({53, 21});
}

TEST_F(PcmanfmWallpaperTest, LxqtWithUnknownScreenAndLxdeGetThePictureItself)
{
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, std::nullopt), WallpaperStatus::Set);
    EXPECT_EQ(Set(PcmanfmFlavour::Gtk, ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs,
              (std::vector<Argv>{
                  kPcmanfmQtRunning,
                  {"pcmanfm-qt", "--set-wallpaper=" + Handed(), "--wallpaper-mode=tile"},
                  kPcmanfmRunning,
                  {"pcmanfm", "--set-wallpaper=" + Handed(), "--wallpaper-mode=tile"},
              }));
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

struct NotRunningCase {
    PcmanfmFlavour flavour;
    Argv probe;
    CommandResult answer;
    std::string reason;
};

TEST_F(PcmanfmWallpaperTest, DesktopNotRunningIsNoSuccessAndAsksNothing)
{
    const NotRunningCase cases[] = {
        {PcmanfmFlavour::Qt,
         kPcmanfmQtRunning,
         {true, 0, "   boolean false\n", ""},
         "pcmanfm-qt のデスクトップが動いていません。"},
        {PcmanfmFlavour::Qt,
         kPcmanfmQtRunning,
         {true, 0, "", ""},
         "pcmanfm-qt のデスクトップが動いていません。"},
        {PcmanfmFlavour::Qt,
         kPcmanfmQtRunning,
         {false, -1, "", ""},
         "pcmanfm-qt のデスクトップが動いていません。"},
        {PcmanfmFlavour::Gtk,
         kPcmanfmRunning,
         {true, 1, "", ""},
         "pcmanfm のデスクトップが動いていません。"},
    };
    for (const NotRunningCase& c : cases) {
        ScriptedCommandRunner scripted;
        scripted.Answer(c.probe, c.answer);
        PcmanfmWallpaper wallpaper(scripted, c.flavour, [] {
            return ScreenReading{ScreenSize{53, 21}, ""};
        });
        EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::NoDesktop) << c.reason;
        EXPECT_EQ(scripted.runs, std::vector<Argv>{c.probe});
        EXPECT_EQ(wallpaper.FailureReason(), c.reason);
        EXPECT_EQ(Loaded(Handed()).width, 7);
    }
}

TEST_F(PcmanfmWallpaperTest, LxdeWithoutPgrepStillAsksPcmanfm)
{
    runner.missingPrograms.insert("pgrep");
    EXPECT_EQ(Set(PcmanfmFlavour::Gtk, std::nullopt), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs.back(),
              (Argv{"pcmanfm", "--set-wallpaper=" + Handed(), "--wallpaper-mode=tile"}));
}

TEST_F(PcmanfmWallpaperTest, FailingToolNamesItself)
{
    runner.Answer({"pcmanfm-qt"}, {true, 1, "", "cannot open display\n"});
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, std::nullopt), WallpaperStatus::Failed);
    EXPECT_EQ(reason, "pcmanfm-qt: cannot open display");
}
