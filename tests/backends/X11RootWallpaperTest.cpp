// The root-window wallpaper on a private Xvfb server: the screen shows the picture tiled from the
// top-left corner, both root pixmap properties name the kept pixmap, and the pixmap published
// before is freed. A server that refuses the connection is a failure, never a silent success.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "PrivateSessionBus.h"
#include "SetterRequests.h"
#include "backends/linux/LinuxWallpaper.h"
#include "backends/linux/X11RootWallpaper.h"
#include "backends/linux/X11ScreenSize.h"
#include "imaging/BmpFile.h"
#include "support/TestPlatform.h"

// Xlib defines macros (None, Bool, Status) that clash with GoogleTest's names: it comes last,
// with the helpers that include it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "backends/linux/X11RootPixmap.h"

extern char** environ;

namespace {

constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;

// A small picture whose every pixel differs from its neighbours.
MImage TilePicture(int width, int height, int seed)
{
    MImage picture;
    picture.SetSizeFilled(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* bgr = picture.pixels.begin() + picture.PixelOffset(x, y);
            bgr[0] = static_cast<std::uint8_t>(seed + 10 * x + y);
            bgr[1] = static_cast<std::uint8_t>(40 * y);
            bgr[2] = static_cast<std::uint8_t>(30 * x + seed);
        }
    }
    return picture;
}

unsigned long ExpectedPixel(const MImage& picture, int x, int y)
{
    const std::uint8_t* bgr =
        picture.pixels.begin() + picture.PixelOffset(x % picture.width, y % picture.height);
    return (static_cast<unsigned long>(bgr[2]) << 16) | (bgr[1] << 8) | bgr[0];
}

int gErrors = 0;
int CountError(Display*, XErrorEvent*)
{
    ++gErrors;
    return 0;
}

}  // namespace

// A private Xvfb server with `options` added; its display name, or "" when it did not start.
std::string StartXvfb(pid_t& server, const std::vector<std::string>& options)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return "";
    }
    const std::string screen =
        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    std::vector<std::string> argv = {
        "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"};
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<char*> args;
    for (auto& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    const bool spawned = posix_spawnp(&server, "Xvfb", nullptr, nullptr, args.data(), environ) == 0;
    ::close(fds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c = 0;
    while (spawned && ::read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

void StopXvfb(pid_t server)
{
    if (server > 0) {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
}

class X11RootWallpaperTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        displayName_ = StartXvfb(server_, {});
        ASSERT_FALSE(displayName_.empty())
            << "Xvfb did not start (scripts/install-deps.sh installs it)";
        display_ = XOpenDisplay(displayName_.c_str());
        ASSERT_NE(display_, nullptr);
    }

    void TearDown() override
    {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        StopXvfb(server_);
        TestPlatform::TearDown();
    }

    std::string WritePicture(const MImage& picture, const std::string& name)
    {
        const std::string path = TempPath(name);
        EXPECT_EQ(WriteBmp(nullptr, path, picture), 0);
        return path;
    }

    Pixmap RootProperty(const char* name)
    {
        return RootPixmapProperty(display_, DefaultRootWindow(display_),
                                  XInternAtom(display_, name, False));
    }

    // Counts the pixels of `drawable` that differ from the picture tiled from the top-left.
    int Mismatches(Drawable drawable, const MImage& picture)
    {
        XImage* shot =
            XGetImage(display_, drawable, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
        if (shot == nullptr) {
            return -1;
        }
        int mismatches = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                mismatches += (XGetPixel(shot, x, y) & 0xFFFFFF) != ExpectedPixel(picture, x, y);
            }
        }
        XDestroyImage(shot);
        return mismatches;
    }

    pid_t server_ = 0;
    std::string displayName_;
    Display* display_ = nullptr;
};

TEST_F(X11RootWallpaperTest, TilesThePictureFromTheTopLeftAndPublishesIt)
{
    const MImage picture = TilePicture(7, 5, 3);
    X11RootWallpaper wallpaper(displayName_, TempPath("now/desktop-now.bmp"));
    ASSERT_EQ(wallpaper.SetTiledWallpaper(WritePicture(picture, "default.bmp")),
              WallpaperStatus::Set);

    const Pixmap root = RootProperty("_XROOTPMAP_ID");
    ASSERT_NE(root, static_cast<Pixmap>(None));
    EXPECT_EQ(RootProperty("ESETROOT_PMAP_ID"), root);
    // The setter's connection is closed: the pixmap lives on, and the screen shows it.
    EXPECT_EQ(Mismatches(root, picture), 0);
    EXPECT_EQ(Mismatches(DefaultRootWindow(display_), picture), 0);
}

TEST_F(X11RootWallpaperTest, TheCurrentWallpaperIsThePublishedPixmapReadBack)
{
    X11RootWallpaper wallpaper(displayName_, TempPath("now/desktop-now.bmp"));
    EXPECT_EQ(wallpaper.CurrentWallpaperPath(), std::nullopt) << "nothing published yet";

    const MImage picture = TilePicture(7, 5, 3);
    ASSERT_EQ(wallpaper.SetTiledWallpaper(WritePicture(picture, "default.bmp")),
              WallpaperStatus::Set);
    ASSERT_EQ(wallpaper.CurrentWallpaperPath(), TempPath("now/desktop-now.bmp"));
    MImage read;
    ASSERT_GE(LoadBmp(read, TempPath("now/desktop-now.bmp")), 0);
    ASSERT_EQ(read.width, kScreenWidth);
    ASSERT_EQ(read.height, kScreenHeight);
    int mismatches = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::uint8_t* bgr = read.pixels.begin() + read.PixelOffset(x, y);
            const unsigned long pixel =
                (static_cast<unsigned long>(bgr[2]) << 16) | (bgr[1] << 8) | bgr[0];
            mismatches += pixel != ExpectedPixel(picture, x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(X11RootWallpaperTest, AStalePublishedPixmapIsNoWallpaper)
{
    // An id whose pixmap is gone, as a setter that did not keep its pixmap leaves it.
    const Pixmap gone = XCreatePixmap(display_, DefaultRootWindow(display_), 4, 4, 24);
    XFreePixmap(display_, gone);
    const Atom atom = XInternAtom(display_, "_XROOTPMAP_ID", False);
    XChangeProperty(display_, DefaultRootWindow(display_), atom, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&gone), 1);
    XSync(display_, False);
    X11RootWallpaper wallpaper(displayName_, TempPath("now/desktop-now.bmp"));
    EXPECT_EQ(wallpaper.CurrentWallpaperPath(), std::nullopt);
}

TEST_F(X11RootWallpaperTest, ANewPictureReplacesAndFreesThePreviousPixmap)
{
    X11RootWallpaper wallpaper(displayName_, TempPath("now/desktop-now.bmp"));
    ASSERT_EQ(wallpaper.SetTiledWallpaper(WritePicture(TilePicture(7, 5, 3), "a.bmp")),
              WallpaperStatus::Set);
    const Pixmap first = RootProperty("_XROOTPMAP_ID");
    const MImage second = TilePicture(9, 4, 77);
    ASSERT_EQ(wallpaper.SetTiledWallpaper(WritePicture(second, "b.bmp")), WallpaperStatus::Set);

    const Pixmap current = RootProperty("_XROOTPMAP_ID");
    EXPECT_NE(current, first);
    EXPECT_EQ(RootProperty("ESETROOT_PMAP_ID"), current);
    EXPECT_EQ(Mismatches(DefaultRootWindow(display_), second), 0);

    gErrors = 0;
    const XErrorHandler previous = XSetErrorHandler(CountError);
    EXPECT_EQ(ScreenPictureSize(display_, DefaultScreen(display_), first), std::nullopt);
    XSync(display_, False);
    XSetErrorHandler(previous);
    EXPECT_EQ(gErrors, 1) << "the first pixmap should have been freed";
}

TEST_F(X11RootWallpaperTest, UnreadablePictureFailsAndLeavesTheRootAlone)
{
    X11RootWallpaper wallpaper(displayName_, TempPath("now/desktop-now.bmp"));
    WriteWholeFile(TempPath("bad.bmp"), "not a picture");
    EXPECT_EQ(wallpaper.SetTiledWallpaper(TempPath("bad.bmp")), WallpaperStatus::Failed);
    EXPECT_EQ(RootProperty("_XROOTPMAP_ID"), static_cast<Pixmap>(None));
}

TEST_F(X11RootWallpaperTest, DesktopProgramNotRunningLeavesTheWallpaperToTheRoot)
{
    const MImage picture = TilePicture(7, 5, 9);
    const std::string path = WritePicture(picture, "default.bmp");
    // Nothing on this session's bus, no desktop window on this display.
    PrivateSessionBus bus;
    for (const std::string desktop : {"LXDE", "LXQt", "XFCE", "GNOME", "KDE", "MATE"}) {
        ScriptedCommandRunner runner;
        LinuxWallpaper wallpaper(
            runner, {desktop, displayName_, "", TempPath("run"), "", "", bus.address()},
            TempPath("now/desktop-now.bmp"));
        EXPECT_EQ(wallpaper.SetTiledWallpaper(path), WallpaperStatus::Set) << desktop;
        EXPECT_TRUE(Requests(runner.runs).empty()) << desktop;
        EXPECT_EQ(Mismatches(DefaultRootWindow(display_), picture), 0) << desktop;
    }
}

TEST(X11RootWallpaper, UnreachableDisplayIsAFailure)
{
    ScriptedPlatform platform;
    platform.Install();
    const std::string path = testing::TempDir() + "x11-unreachable.bmp";
    ASSERT_EQ(WriteBmp(nullptr, path, TilePicture(2, 2, 0)), 0);
    X11RootWallpaper wallpaper(":9876", "");
    EXPECT_EQ(wallpaper.SetTiledWallpaper(path), WallpaperStatus::Failed);
    EXPECT_EQ(wallpaper.FailureReason(), "X ディスプレイ :9876 に接続できませんでした。");
}

// An X server that wants a cookie this process does not have ("Authorization required"): the
// screen is there but refuses, so neither the root nor the screen's size can be had, and a
// desktop whose program is not running falls back on nothing.
class RefusingXServerTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        // One MIT-MAGIC-COOKIE-1 for any display, in the Xauthority layout: family (0xFFFF: any),
        // address, display number, protocol name and cookie, each length first (16 bits, big end).
        const std::string name = "MIT-MAGIC-COOKIE-1";
        std::string entry = std::string("\xFF\xFF\0\0\0\0", 6) + '\0' + char(name.size()) + name;
        entry += std::string("\0\x10", 2) + "0123456789abcdef";
        WriteWholeFile(TempPath("server-auth"), entry);
        displayName_ = StartXvfb(server_, {"-auth", TempPath("server-auth")});
        ASSERT_FALSE(displayName_.empty()) << "Xvfb did not start";
        const char* previous = std::getenv("XAUTHORITY");
        previousAuthority_ =
            previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("XAUTHORITY", TempPath("no-cookies").c_str(), 1);
    }

    void TearDown() override
    {
        if (previousAuthority_) {
            ::setenv("XAUTHORITY", previousAuthority_->c_str(), 1);
        } else {
            ::unsetenv("XAUTHORITY");
        }
        StopXvfb(server_);
        TestPlatform::TearDown();
    }

    pid_t server_ = 0;
    std::string displayName_;
    std::optional<std::string> previousAuthority_;
};

TEST_F(RefusingXServerTest, TheRootAndTheScreenSizeFailAndSayWhy)
{
    const std::string path = TempPath("default.bmp");
    ASSERT_EQ(WriteBmp(nullptr, path, TilePicture(2, 2, 0)), 0);
    X11RootWallpaper root(displayName_, "");
    EXPECT_EQ(root.SetTiledWallpaper(path), WallpaperStatus::Failed);
    const std::string refused = "X ディスプレイ " + displayName_ + " に接続できませんでした。";
    EXPECT_EQ(root.FailureReason(), refused);
    EXPECT_EQ(root.CurrentWallpaperPath(), std::nullopt);

    const ScreenReading screen = X11ScreenSize(displayName_);
    EXPECT_FALSE(screen.size.has_value());
    EXPECT_EQ(screen.failure, refused);

    ScriptedCommandRunner runner;
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.Own("org.gnome.Shell"));
    const std::pair<std::string, std::string> desktops[] = {
        {"GNOME", "画面の大きさが分かりませんでした。\n" + refused},
        {"XFCE", "xfdesktop が動いていません。\n" + refused}};
    for (const auto& [desktop, reason] : desktops) {
        LinuxWallpaper wallpaper(
            runner, {desktop, displayName_, "", TempPath("run"), "", "", bus.address()}, "");
        EXPECT_EQ(wallpaper.SetTiledWallpaper(path), WallpaperStatus::Failed) << desktop;
        EXPECT_EQ(wallpaper.FailureReason(), reason);
    }
}
