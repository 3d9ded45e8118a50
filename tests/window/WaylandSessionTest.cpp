// The program under a real Wayland compositor: weston is started headless on a socket of its own
// with a plain background, the program runs on Qt's Wayland platform, and weston's screenshooter
// photographs the screen. Where the skin's colour key is, the background must show; the face's
// other pixels must be exact; with a window opacity the whole face must be blended with the
// background. Every dialog must be mapped by the compositor at the fixed size it declares.
// Dragging the face with the pointer must move the window where the compositor runs the move.
// On an output at 200 % the same holds for every device pixel.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "canvas/TreeParts.h"
#include "desktop/dialogs/MTemplateDialog.h"
#include "desktop/skin/MSkin.h"
#include "desktop/widgets/UiFonts.h"
#include "engine/TreeFile.h"
#include "engine/TreeMakers.h"
#include "imaging/BmpFile.h"
#include "imaging/PngFile.h"
#include "settings/MInitInfo.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/XvfbServer.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kBackground = 0x3060A0;  // 0xRRGGBB, weston's background colour here
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct Rgb {
    int r;
    int g;
    int b;
};

Rgb PixelAt(const MImage& image, int x, int y)
{
    const std::uint8_t* p = image.pixels.data.get() + image.PixelOffset(x, y);
    return {p[2], p[1], p[0]};
}

class WaylandSessionTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        const std::string weston = FindProgram("weston");
        shooter_ = FindProgram("weston-screenshooter");
        if (weston.empty() || shooter_.empty()) {
            GTEST_SKIP() << "weston is not installed (scripts/install-deps.sh installs it)";
        }
        const fs::path plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
        if (!fs::exists(plugins / "platforms" / "libqwayland-generic.so")) {
            GTEST_SKIP() << "Qt's Wayland platform is not installed (qt6-wayland)";
        }
        // A socket's path must be short: the runtime folder is made in /tmp.
        char runtime[] = "/tmp/sylvoseer-wl-XXXXXX";
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtime_ = runtime;
        shots_ = tempDir / "shots";
        fs::create_directories(shots_);
        const fs::path config = tempDir / "weston.ini";
        std::ofstream(config) << "[core]\nidle-time=0\n\n[shell]\nbackground-color=0xff" << std::hex
                              << kBackground << std::dec
                              << "\npanel-position=none\nlocking=false\nanimation=none\n"
                                 "startup-animation=none\n";
        socket_ = "wayland-0";
        // The screenshooter answers only a compositor started with --debug.
        std::vector<std::string> westonEnv = Environment();
        westonEnv.insert(westonEnv.end(), backendEnv_.begin(), backendEnv_.end());
        weston_ = Spawn(
            {weston, "--backend=" + backend_, "--use-pixman", "--scale=" + std::to_string(scale_),
             "--width=" + std::to_string(kScreenWidth), "--height=" + std::to_string(kScreenHeight),
             "--socket=" + socket_, "--config=" + config.string(), "--idle-time=0", "--debug"},
            westonEnv, tempDir.string());
        for (int i = 0; i < 100 && !fs::exists(runtime_ / socket_); ++i) {
            if (WaitForExit(weston_, 0) != -1) {
                weston_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (weston_ == 0 || !fs::exists(runtime_ / socket_)) {
            GTEST_SKIP() << "the headless weston compositor did not start";
        }
        data_ = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
        ASSERT_GE(LoadBmp(face_, (data_ / "skin" / "back.bmp").string()), 0);
        ParseSkinText(skin_, ReadWholeFile((data_ / "skin" / "skin.txt").string()));
    }

    void TearDown() override
    {
        EndProcess(program_, SIGKILL);
        EndProcess(weston_, SIGTERM);
        if (!runtime_.empty()) {
            std::error_code ignored;
            fs::remove_all(runtime_, ignored);
        }
        TestPlatform::TearDown();
    }

    std::vector<std::string> Environment() const
    {
        return {"XDG_RUNTIME_DIR=" + runtime_.string(), "WAYLAND_DISPLAY=" + socket_};
    }

    // The screen as the compositor shows it.
    MImage Screenshot()
    {
        for (const auto& entry : fs::directory_iterator(shots_)) {
            fs::remove(entry.path());
        }
        MImage shot;
        const pid_t shooter = Spawn({shooter_}, Environment(), shots_.string());
        if (shooter == 0 || WaitForExit(shooter, 10) != 0) {
            ADD_FAILURE() << "weston-screenshooter failed";
            return shot;
        }
        for (const auto& entry : fs::directory_iterator(shots_)) {
            EXPECT_EQ(ReadPng(entry.path().string(), shot, nullptr), 0);
        }
        return shot;
    }

    // A portable program folder with the default skin and part library and settings that
    // `change` adjusts; the program is started there with a tree file.
    void StartProgram(const std::function<void(MInitInfo&)>& change)
    {
        const fs::path folder = tempDir / "program";
        fs::create_directories(folder);
        if (!fs::exists(folder / "sylvoseer")) {
            fs::copy_file(fs::path(SYLVOSEER_BINARY_DIR) / "bin" / "sylvoseer",
                          folder / "sylvoseer");
            fs::create_directory_symlink(data_ / "skin", folder / "skin");
            fs::create_directory_symlink(data_ / "imga", folder / "imga");
        }
        const std::string name = folder.string() + "/";
        MInitInfo settings;
        settings.SetDefaultFolders(nullptr, "sylvoseer.ini", name);
        change(settings);
        ASSERT_EQ(settings.Save(nullptr, "sylvoseer.ini", name), 0);
        MTree tree;
        LoadPartsFromInfo(tree, nullptr, {1, 1, 1, 1}, name,
                          {"imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
                           "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"});
        BuildDefaultTree(tree, 350, 350, 90);
        ASSERT_EQ(SaveKi(tree, nullptr, (folder / "oak.ki").string()), 0);
        std::vector<std::string> env = Environment();
        env.insert(env.end(), {"QT_QPA_PLATFORM=wayland", "XDG_CURRENT_DESKTOP=",
                               "XDG_CONFIG_HOME=" + (tempDir / "config").string(),
                               "XDG_DATA_HOME=" + (tempDir / "data").string()});
        program_ = Spawn({(folder / "sylvoseer").string(), (folder / "oak.ki").string()}, env);
        ASSERT_GT(program_, 0);
    }

    bool OnChild(int x, int y) const
    {
        for (const SkinRect& r :
             {skin_.close, skin_.minimize, skin_.plantTree, skin_.menu0, skin_.hanaImgDisp,
              skin_.happaImgDisp, skin_.kiName, skin_.kiFileName}) {
            if (x >= r.left - 1 && y >= r.top - 1 && x <= r.left + r.width &&
                y <= r.top + r.height) {
                return true;
            }
        }
        return false;
    }

    bool IsKey(int x, int y) const
    {
        const Rgb f = PixelAt(face_, x, y);
        const std::uint32_t colour = static_cast<std::uint32_t>(f.r | f.g << 8 | f.b << 16);
        return colour == skin_.layerColour;
    }

    // Where the face stands on the screen, its colours passed through `shown` (how the
    // compositor shows a face pixel) and found within `tolerance`; repeated until it shows or
    // about ten seconds pass.
    std::optional<QPoint> FindFace(const std::function<Rgb(Rgb)>& shown, int tolerance,
                                   MImage& screen)
    {
        std::vector<QPoint> samples;
        for (int y = 2; y < face_.height; y += 7) {
            for (int x = 3; x < face_.width; x += 11) {
                if (!OnChild(x, y) && !IsKey(x, y)) {
                    samples.push_back(QPoint(x, y));
                }
            }
        }
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            screen = Screenshot();
            for (int top = 0; top + scale_ * face_.height <= screen.height; ++top) {
                for (int left = 0; left + scale_ * face_.width <= screen.width; ++left) {
                    bool all = true;
                    for (std::size_t k = 0; k < samples.size() && all; ++k) {
                        const QPoint s = samples[k];
                        all = Close(PixelAt(screen, left + scale_ * s.x(), top + scale_ * s.y()),
                                    shown(PixelAt(face_, s.x(), s.y())), tolerance);
                    }
                    if (all) {
                        return QPoint(left, top);
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Starts the program with the default skin and looks at every device pixel of its face: the
    // background where the colour key is, the skin's pixel elsewhere (away from child windows).
    void ExpectKeyShowsBackgroundAndFaceExact(const std::string& shotName)
    {
        ASSERT_EQ(skin_.layerType & 1, 1) << "the default skin has a colour key";
        StartProgram([](MInitInfo&) {});
        MImage screen;
        const std::optional<QPoint> at = FindFace([](Rgb face) { return face; }, 0, screen);
        ASSERT_TRUE(at.has_value()) << "the face did not show";
        SaveShot(screen, shotName);
        int keys = 0;
        int keyMismatches = 0;
        int faceMismatches = 0;
        for (int y = 0; y < scale_ * face_.height; ++y) {
            for (int x = 0; x < scale_ * face_.width; ++x) {
                const Rgb got = PixelAt(screen, at->x() + x, at->y() + y);
                const int faceX = x / scale_;
                const int faceY = y / scale_;
                if (IsKey(faceX, faceY)) {
                    ++keys;
                    keyMismatches += !Close(got, Background());
                } else if (!OnChild(faceX, faceY)) {
                    faceMismatches += !Close(got, PixelAt(face_, faceX, faceY));
                }
            }
        }
        EXPECT_GT(keys, 0);
        EXPECT_EQ(keyMismatches, 0) << "colour-key pixels that do not show the background";
        EXPECT_EQ(faceMismatches, 0) << "face pixels that are not the skin's";
    }

    static bool Close(Rgb a, Rgb b, int tolerance = 0)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    static Rgb Background()
    {
        return {kBackground >> 16, (kBackground >> 8) & 0xFF, kBackground & 0xFF};
    }

    void SaveShot(const MImage& screen, const std::string& name)
    {
        WRITE_PNG(nullptr, (fs::path(SYLVOSEER_BINARY_DIR) / name).string(), screen);
    }

    int scale_ = 1;  // weston's output scale: device pixels per logical pixel
    std::string backend_ = "headless-backend.so";  // weston's backend and what it needs
    std::vector<std::string> backendEnv_;
    fs::path data_;
    fs::path runtime_;
    fs::path shots_;
    std::string socket_;
    std::string shooter_;
    pid_t weston_ = 0;
    pid_t program_ = 0;
    MImage face_;
    MSkin skin_;
};

TEST_F(WaylandSessionTest, ColourKeyShowsWhatLiesBehindAndTheFaceIsExact)
{
    ExpectKeyShowsBackgroundAndFaceExact("wayland-screenshot.png");
}

// On a screen at 200 %, the face is the skin doubled with nearest pixels: every device pixel of
// the colour key shows what lies behind, every other one is its skin pixel.
class WaylandHiDpiTest : public WaylandSessionTest {
protected:
    WaylandHiDpiTest() { scale_ = 2; }
};

TEST_F(WaylandHiDpiTest, ColourKeyShowsWhatLiesBehindInEveryDevicePixel)
{
    ExpectKeyShowsBackgroundAndFaceExact("wayland-hidpi-screenshot.png");
}

TEST_F(WaylandSessionTest, WindowOpacityIsPaintedOverWhatLiesBehind)
{
    constexpr int kAlpha = 128;
    StartProgram([](MInitInfo& settings) {
        settings.transparencyMode = 1;
        settings.opacity = kAlpha;
    });
    // Premultiplied: the face scaled by the alpha, over the background scaled by what is left.
    auto blend = [](int face, int behind) {
        return (face * kAlpha + 127) / 255 + behind * (255 - kAlpha) / 255;
    };
    auto shown = [&](Rgb face) {
        const Rgb behind = Background();
        return Rgb{blend(face.r, behind.r), blend(face.g, behind.g), blend(face.b, behind.b)};
    };
    MImage screen;
    // The compositor rounds in its own way: the blend is found within two steps.
    const std::optional<QPoint> at = FindFace(shown, 2, screen);
    ASSERT_TRUE(at.has_value()) << "the half-transparent face did not show";
    SaveShot(screen, "wayland-opacity.png");
    int far = 0;
    for (int y = 0; y < face_.height; ++y) {
        for (int x = 0; x < face_.width; ++x) {
            if (!OnChild(x, y)) {
                far += !Close(PixelAt(screen, at->x() + x, at->y() + y),
                              shown(PixelAt(face_, x, y)), 2);
            }
        }
    }
    EXPECT_EQ(far, 0) << "pixels that are not the face blended with the background";
}

TEST_F(WaylandSessionTest, EveryDialogIsMappedAtItsFixedSize)
{
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.string()));
    qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(socket_));
    qputenv("QT_QPA_PLATFORM", "wayland");
    int argc = 1;
    char name[] = "sylvoseer-dialogs";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    InstallFontSubstitutions();
    for (const DialogTemplate& source : DialogTemplates()) {
        MTemplateDialog dialog(nullptr, source);
        dialog.show();
        for (int i = 0; i < 100 && !(dialog.windowHandle() && dialog.windowHandle()->isExposed());
             ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_NE(dialog.windowHandle(), nullptr) << source.number;
        EXPECT_TRUE(dialog.windowHandle()->isExposed()) << source.number;
        // A fixed size: tiling compositors float the dialog instead of stretching it.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << source.number;
        if (source.number == 127) {
            for (int i = 0; i < 10; ++i) {
                QApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            SaveShot(Screenshot(), "wayland-dialog-127.png");
        }
        dialog.hide();
    }
}

// weston's headless backend has no seat, so no pointer reaches a program there. On its X11
// backend, on a private Xvfb, the pointer events XTest sends to weston's window reach the
// program as Wayland pointer events, with the serial a system move needs.
class WaylandPointerTest : public WaylandSessionTest {
protected:
    void SetUp() override
    {
        if (FindProgram("Xvfb").empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        server_ = std::make_unique<XvfbServer>(std::to_string(kScreenWidth) + "x" +
                                               std::to_string(kScreenHeight) + "x24");
        ASSERT_NE(server_->display(), nullptr) << "no X server could be started";
        backend_ = "x11-backend.so";
        backendEnv_ = {"DISPLAY=" + server_->name()};
        WaylandSessionTest::SetUp();
    }

    void TearDown() override
    {
        WaylandSessionTest::TearDown();
        server_.reset();
    }

    // Weston's window fills the X screen from its top-left corner, so both share coordinates.
    void MovePointer(QPoint to)
    {
        XTestFakeMotionEvent(server_->display(), 0, to.x(), to.y(), CurrentTime);
        XSync(server_->display(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }

    void Button(bool down)
    {
        XTestFakeButtonEvent(server_->display(), 1, down ? True : False, CurrentTime);
        XSync(server_->display(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // Weston draws the pointer into its screenshots: it waits in the screen's lower-right
    // corner, away from the face.
    void ParkPointer() { MovePointer(QPoint(kScreenWidth - 1, kScreenHeight - 1)); }

    // A face pixel that neither a child window nor the colour key covers.
    QPoint Handle() const
    {
        for (int y = 4; y < face_.height; ++y) {
            for (int x = face_.width / 3; x < face_.width; ++x) {
                if (!OnChild(x, y) && !IsKey(x, y)) {
                    return QPoint(x, y);
                }
            }
        }
        return QPoint(-1, -1);
    }

    std::unique_ptr<XvfbServer> server_;
};

TEST_F(WaylandPointerTest, DraggingTheFaceMovesTheWindowThroughTheCompositor)
{
    StartProgram([](MInitInfo&) {});
    ParkPointer();
    const auto exact = [](Rgb face) { return face; };
    MImage screen;
    const std::optional<QPoint> before = FindFace(exact, 0, screen);
    ASSERT_TRUE(before.has_value()) << "the face did not show";
    const QPoint handle = Handle();
    ASSERT_GE(handle.x(), 0);

    // A program cannot place its own window on Wayland: only a move the compositor runs from
    // the press can take the window along with the pointer. The compositor gives the face the
    // pointer's focus, and the program asks for the move when it sees the press, each in its own
    // time: a press before the focus starts no move, and a move started late follows only the
    // rest of the drag. A drag that did not take the face all the way is tried again from where
    // the face is, a few times; a program that never asks for the move fails every time.
    const QPoint delta(120, 90);
    QPoint start = *before;
    std::optional<QPoint> after;
    for (int drag = 1; drag <= 3; ++drag) {
        const QPoint from = start + handle;
        MovePointer(from);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        Button(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (int step = 1; step <= 10; ++step) {
            MovePointer(from + delta * step / 10);
        }
        Button(false);
        ParkPointer();
        after.reset();
        for (int attempt = 0; attempt < 20 && (!after || *after != start + delta); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            after = FindFace(exact, 0, screen);
        }
        SaveShot(screen, "wayland-dragged.png");
        ASSERT_TRUE(after.has_value()) << "the face did not show after the drag";
        if (*after == start + delta) {
            break;
        }
        start = *after;
    }
    EXPECT_EQ(*after, start + delta)
        << "the face at " << start.x() << "," << start.y() << " is now at " << after->x() << ","
        << after->y() << " after a drag of " << delta.x() << "," << delta.y();
}

}  // namespace
