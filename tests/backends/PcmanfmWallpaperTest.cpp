// LXQt's pcmanfm-qt keeps the picture mode its profile had, so it gets the picture already tiled
// to the screen; LXDE's pcmanfm tiles the picture itself. Neither is asked while its desktop does
// not show in this session (the test's own X server and session bus).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PrivateSessionBus.h"
#include "TiledPictures.h"
#include "backends/linux/PcmanfmQtProfile.h"
#include "backends/linux/PcmanfmWallpaper.h"
#include "support/XvfbServer.h"

// Xlib defines macros (None, Bool, Status) that clash with GoogleTest's names: it comes last.
#include "FakeDesktopWindow.h"

using Argv = std::vector<std::string>;

class PcmanfmWallpaperTest : public HandedTileTest {
protected:
    void SetUp() override
    {
        HandedTileTest::SetUp();
        ASSERT_NE(server.display(), nullptr);
        ASSERT_TRUE(bus.ready());
        // The running pcmanfm-qt is this test process on the bus, started without a profile.
        std::filesystem::create_directories(Profile().parent_path());
        WriteWholeFile(Profile().string(), "[Desktop]\nWallpaperMode=zoom\n");
    }

    std::filesystem::path Profile() const
    {
        return std::filesystem::path(TempPath("config")) / "pcmanfm-qt" / "default" /
               "settings.conf";
    }

    // The desktop of `flavour` as it runs: pcmanfm-qt's name on the bus and its desktop window,
    // pcmanfm's desktop window.
    void StartDesktop(PcmanfmFlavour flavour)
    {
        const bool qt = flavour == PcmanfmFlavour::Qt;
        if (qt) {
            ASSERT_TRUE(bus.Own("org.pcmanfm.PCManFM"));
        }
        windows.push_back(std::make_unique<FakeDesktopWindow>(
            server.display(), qt ? "pcmanfm-qt" : "pcmanfm", WindowKind::Desktop));
    }

    WallpaperStatus Set(PcmanfmFlavour flavour, std::optional<ScreenSize> screen)
    {
        PcmanfmWallpaper wallpaper(runner, {client, server.name()}, TempPath("config"), flavour,
                                   [screen] {
                                       return ScreenReading{screen, "unknown"};
                                   });
        const WallpaperStatus status = wallpaper.SetTiledWallpaper(Handed());
        reason = wallpaper.FailureReason();
        return status;
    }

    XvfbServer server{"64x48x24"};
    PrivateSessionBus bus;
    SessionBus client{bus.address()};
    std::vector<std::unique_ptr<FakeDesktopWindow>> windows;
    ScriptedCommandRunner runner;
    std::string reason;
};

TEST_F(PcmanfmWallpaperTest, LxqtGetsTheTileRepeatedOverTheWholeScreen)
{
    StartDesktop(PcmanfmFlavour::Qt);
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs, (std::vector<Argv>{{"pcmanfm-qt", "--set-wallpaper=" + Handed(),
                                               "--wallpaper-mode=tile"}}));
    ExpectHandedTiledTo({53, 21});
}

TEST_F(PcmanfmWallpaperTest, LxqtWithUnknownScreenAndLxdeGetThePictureItself)
{
    StartDesktop(PcmanfmFlavour::Qt);
    StartDesktop(PcmanfmFlavour::Gtk);
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, std::nullopt), WallpaperStatus::Set);
    EXPECT_EQ(Set(PcmanfmFlavour::Gtk, ScreenSize{53, 21}), WallpaperStatus::Set);
    EXPECT_EQ(runner.runs,
              (std::vector<Argv>{
                  {"pcmanfm-qt", "--set-wallpaper=" + Handed(), "--wallpaper-mode=tile"},
                  {"pcmanfm", "--set-wallpaper=" + Handed(), "--wallpaper-mode=tile"},
              }));
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

// pcmanfm-qt as a file manager only owns the same bus name and would take the request, change
// nothing and end in success; pcmanfm without its desktop would open a dialog and wait.
TEST_F(PcmanfmWallpaperTest, DesktopNotShownHereIsNoSuccessAndAsksNothing)
{
    ASSERT_TRUE(bus.Own("org.pcmanfm.PCManFM"));
    const FakeDesktopWindow qtFileManager(server.display(), "pcmanfm-qt", WindowKind::Ordinary);
    const FakeDesktopWindow gtkFileManager(server.display(), "pcmanfm", WindowKind::Ordinary);
    const std::pair<PcmanfmFlavour, std::string> cases[] = {
        {PcmanfmFlavour::Qt, "pcmanfm-qt のデスクトップが動いていません。"},
        {PcmanfmFlavour::Gtk, "pcmanfm のデスクトップが動いていません。"},
    };
    for (const auto& [flavour, notRunning] : cases) {
        EXPECT_EQ(Set(flavour, ScreenSize{53, 21}), WallpaperStatus::NoDesktop) << notRunning;
        EXPECT_EQ(reason, notRunning);
    }
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(Loaded(Handed()).width, 7);
}

TEST_F(PcmanfmWallpaperTest, FailingToolNamesItself)
{
    StartDesktop(PcmanfmFlavour::Qt);
    runner.Answer({"pcmanfm-qt"}, {true, 1, "", "cannot open display\n"});
    EXPECT_EQ(Set(PcmanfmFlavour::Qt, std::nullopt), WallpaperStatus::Failed);
    EXPECT_EQ(reason, "pcmanfm-qt: cannot open display");
}

// A profile that keeps colour only (pcmanfm-qt's own default profile does) would bring the
// desktop back without the picture: pcmanfm-qt is ended over its bus interface, its profile gets
// the tiled picture, and it is started again with its own command line.
class RestartingRunner : public ScriptedCommandRunner {
public:
    explicit RestartingRunner(PrivateSessionBus& bus) : bus_(bus) {}

    CommandResult Run(const std::vector<std::string>& argv) override
    {
        if (!argv.empty() && argv[0] == "setsid") {
            bus_.Own("org.pcmanfm.PCManFM");
        }
        return ScriptedCommandRunner::Run(argv);
    }

private:
    PrivateSessionBus& bus_;
};

TEST_F(PcmanfmWallpaperTest, AProfileWithoutAPictureModeIsGivenTheTiledPictureAndRestarted)
{
    StartDesktop(PcmanfmFlavour::Qt);
    WriteWholeFile(Profile().string(),
                   "[Behavior]\nSingleClick=false\n\n[Desktop]\nWallpaper=/old.png\n"
                   "WallpaperMode=none\nBgColor=#000000\n");
    bus.Answer([this](const std::string& method, GVariant*) {
        if (method == "quit") {
            bus.ReleaseSoon("org.pcmanfm.PCManFM");
        }
        return g_variant_new("()");
    });
    RestartingRunner restarting(bus);
    PcmanfmWallpaper wallpaper(restarting, {client, server.name()}, TempPath("config"),
                               PcmanfmFlavour::Qt, [] {
                                   return ScreenReading{ScreenSize{53, 21}, ""};
                               });
    EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::Set)
        << wallpaper.FailureReason();
    EXPECT_EQ(bus.Calls(), std::vector<std::string>{"quit"});
    ASSERT_EQ(restarting.runs.size(), 2u);
    EXPECT_EQ(restarting.runs[1][0], "setsid");
    EXPECT_EQ(restarting.runs[1][1], "--fork");
    EXPECT_EQ(ProfileOf({restarting.runs[1].begin() + 2, restarting.runs[1].end()}), "default");
    EXPECT_EQ(ReadWholeFile(Profile().string()),
              "[Behavior]\nSingleClick=false\n\n[Desktop]\nWallpaper=" + Handed() +
                  "\nWallpaperMode=tile\nBgColor=#000000\n");

    // With its file manager windows open it is left alone until a later update.
    bus.Answer(nullptr);
    WriteWholeFile(Profile().string(), "[Desktop]\nWallpaperMode=color\n");
    const FakeDesktopWindow fileManager(server.display(), "pcmanfm-qt", WindowKind::Ordinary);
    restarting.runs.clear();
    EXPECT_EQ(wallpaper.SetTiledWallpaper(Handed()), WallpaperStatus::Set);
    EXPECT_EQ(restarting.runs.size(), 1u);
    EXPECT_EQ(ReadWholeFile(Profile().string()), "[Desktop]\nWallpaperMode=color\n");
}

TEST(PcmanfmQtProfile, TheProfileComesFromTheCommandLine)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"pcmanfm-qt", "--desktop"}, "default"},
        {{"/usr/bin/pcmanfm-qt", "--desktop", "--profile=lxqt"}, "lxqt"},
        {{"pcmanfm-qt", "--profile", "work", "--desktop"}, "work"},
        {{"pcmanfm-qt", "-p", "a b"}, "a b"},
        {{"pcmanfm-qt", "-plxqt", "--desktop"}, "lxqt"},
        {{"pcmanfm-qt", "--desktop", "--profile"}, "default"},
    };
    for (const auto& [commandLine, profile] : cases) {
        EXPECT_EQ(ProfileOf(commandLine), profile) << commandLine.back();
    }
}

TEST(PcmanfmQtProfile, OnlyPictureModesKeepThePicture)
{
    const std::string path = testing::TempDir() + "pcmanfm-qt-settings.conf";
    const std::pair<std::string, bool> cases[] = {
        {"[Desktop]\nWallpaperMode=zoom\n", true},  {"[Desktop]\nWallpaperMode=tile\n", true},
        {"[Desktop]\nWallpaperMode=none\n", false}, {"[Desktop]\nWallpaperMode=color\n", false},
        {"[Desktop]\nWallpaper=/a.png\n", false},   {"[Other]\nWallpaperMode=zoom\n", false},
    };
    for (const auto& [text, keeps] : cases) {
        WriteWholeFile(path, text);
        EXPECT_EQ(KeepsPictureMode(path), keeps) << text;
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(KeepsPictureMode(path));
    ASSERT_TRUE(SaveTiledPicture(path, "/p/w.bmp"));
    EXPECT_EQ(ReadWholeFile(path), "[Desktop]\nWallpaper=/p/w.bmp\nWallpaperMode=tile\n");
    EXPECT_TRUE(KeepsPictureMode(path));
}
