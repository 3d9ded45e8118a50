// LXQt's pcmanfm-qt keeps the picture mode its profile had, so it gets the picture already tiled
// to the screen; LXDE's pcmanfm tiles the picture itself. Neither is asked while its desktop is
// not running.
#include <gtest/gtest.h>

#include <filesystem>

#include "PcmanfmProbes.h"
#include "TiledPictures.h"
#include "backends/linux/PcmanfmWallpaper.h"
#include "imaging/BmpFile.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

class PcmanfmWallpaperTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        tile = DistinctPixelTile(7, 5);
        ASSERT_EQ(WriteBmp(nullptr, TempPath("default.bmp"), tile), 0);
        // The setter gets a second name of the program's picture, as the fresh-name rule makes.
        fs::create_hard_link(TempPath("default.bmp"), Handed());
        runner.Answer(kPcmanfmQtRunning, {true, 0, "   boolean true\n", ""});
    }

    WallpaperStatus Set(PcmanfmFlavour flavour, std::optional<ScreenSize> screen)
    {
        PcmanfmWallpaper wallpaper(runner, flavour, [screen] { return screen; });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    std::string Handed() const { return TempPath("wallpaper-1.bmp"); }

    MImage HandedPicture() const
    {
        MImage picture;
        EXPECT_GE(LoadBmp(picture, Handed()), 0);
        return picture;
    }

    ScriptedCommandRunner runner;
    MImage tile;
    std::string reason;
};

TEST_F(PcmanfmWallpaperTest, LxqtGetsTheTileRepeatedOverTheWholeScreen)
{
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs, (std::vector<Argv>{kPcmanfmQtRunning,
                                              {"pcmanfm-qt", "--set-wallpaper=" + Handed(),
                                               "--wallpaper-mode=tile"}}));
    const MImage screen = HandedPicture();
    EXPECT_EQ(screen.width, 53);
    EXPECT_EQ(screen.height, 21);
    EXPECT_EQ(TileMismatches(screen, tile), 0);
    // The program's own picture, linked under the fresh name, is left as it was.
    MImage kept;
    ASSERT_GE(LoadBmp(kept, TempPath("default.bmp")), 0);
    EXPECT_EQ(kept.width, 7);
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
    EXPECT_EQ(HandedPicture().width, 7);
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
        PcmanfmWallpaper wallpaper(scripted, c.flavour, [] { return ScreenSize{53, 21}; });
        EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::NoDesktop) << c.reason;
        EXPECT_EQ(scripted.runs, std::vector<Argv>{c.probe});
        EXPECT_EQ(wallpaper.FailureReason(), c.reason);
        EXPECT_EQ(HandedPicture().width, 7);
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
