// A real Xwayland, started by a headless weston: its display is known as a Wayland compositor's
// (also where the server predates the XWAYLAND extension), so a command given only that display
// and no session bus, as a cron job has them, fails and says why instead of drawing on a root
// window that the compositor never shows. An Xvfb display stays a bare X11 session.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "PrivateSessionBus.h"
#include "backends/linux/LinuxWallpaper.h"
#include "backends/scripted/ScriptedDesktop.h"
#include "imaging/BmpFile.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/XvfbServer.h"

// Xlib's macros clash with GoogleTest's names: it comes last, with the helpers that include it.
#include "backends/linux/X11DesktopWindow.h"
#include "backends/linux/X11RootPixmap.h"

namespace fs = std::filesystem;

namespace {

class XwaylandDisplayTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        const std::string weston = FindProgram("weston");
        if (weston.empty() || FindProgram("Xwayland").empty()) {
            GTEST_SKIP() << "weston or Xwayland is not installed (scripts/install-deps.sh)";
        }
        // A socket's path must be short: the runtime folder is made in /tmp.
        char runtime[] = "/tmp/sylvoseer-xw-XXXXXX";
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtime_ = runtime;
        const fs::path log = tempDir / "weston.log";
        weston_ = Spawn({weston, "--backend=headless-backend.so", "--use-pixman", "--xwayland",
                         "--socket=wayland-0", "--idle-time=0", "--log=" + log.string()},
                        {"XDG_RUNTIME_DIR=" + runtime_.string()}, tempDir.string());
        // weston names the X display it listens on; Xwayland itself starts at the first client.
        const std::regex listening("xserver listening on display (:[0-9]+)");
        for (int i = 0; i < 150 && xwayland_.empty(); ++i) {
            if (WaitForExit(weston_, 0) != -1) {
                weston_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::stringstream text;
            text << std::ifstream(log).rdbuf();
            const std::string logged = text.str();
            std::smatch found;
            if (std::regex_search(logged, found, listening)) {
                xwayland_ = found[1];
            }
        }
        if (xwayland_.empty()) {
            GTEST_SKIP() << "the headless weston compositor did not offer an X display";
        }
    }

    void TearDown() override
    {
        EndProcess(weston_, SIGTERM);
        if (!runtime_.empty()) {
            std::error_code ignored;
            fs::remove_all(runtime_, ignored);
        }
        TestPlatform::TearDown();
    }

    pid_t weston_ = 0;
    fs::path runtime_;
    std::string xwayland_;
};

TEST_F(XwaylandDisplayTest, XwaylandIsKnownAndXvfbIsNot)
{
    EXPECT_TRUE(IsXwayland(xwayland_)) << xwayland_;
    XvfbServer xvfb("64x48x24");
    ASSERT_NE(xvfb.display(), nullptr);
    EXPECT_FALSE(IsXwayland(xvfb.name()));
}

TEST_F(XwaylandDisplayTest, OnlyXwaylandsDisplayAndNoBusFailsWithoutDrawingTheRoot)
{
    const std::string picture = TempPath("default.bmp");
    MImage tile;
    tile.SetSizeFilled(3, 2, 40);
    ASSERT_EQ(WriteBmp(nullptr, picture, tile), 0);
    ScriptedCommandRunner runner;
    PrivateSessionBus empty;
    LinuxWallpaper wallpaper(runner,
                             {"", xwayland_, "", "", "", TempPath("config"), empty.address()},
                             TempPath("wallpaper/desktop-now.bmp"));
    EXPECT_EQ(wallpaper.SetTiledWallpaper(picture), WallpaperStatus::Failed);
    EXPECT_EQ(wallpaper.FailureReason().find("X ディスプレイ " + xwayland_ +
                                             " は Wayland のコンポジターの Xwayland で"),
              0u)
        << wallpaper.FailureReason();
    EXPECT_TRUE(runner.runs.empty());
    const DisplayHandle display(XOpenDisplay(xwayland_.c_str()));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(RootPixmapProperty(display.get(), DefaultRootWindow(display.get()),
                                 XInternAtom(display.get(), "_XROOTPMAP_ID", False)),
              static_cast<Pixmap>(None))
        << "the root window was drawn on";
}

}  // namespace
