// The program under a real X server: Xvfb is started on a free display, the program is started
// there with a tree file in double quotes, a screenshot must show the skin's face at the window's
// place, the close button is pressed with a real pointer event (XTest), and the program must end
// and write its settings file. A second test starts the program for the first time, answers its
// question with the keyboard, and finds the garden on the root window, grown further once the next
// session runs a due update. Every dialog is shown there too and photographed (the pictures in
// docs/images come from build/dialog-screenshots). A third keeps a garden running through an
// update, a second start, SIGTERM and a kill -9.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/linux/LinuxWallpaper.h"
#include "backends/linux/SpawnCommandRunner.h"
#include "backends/qt/QtPlatform.h"
#include "canvas/CanvasFile.h"
#include "canvas/MCanvas.h"
#include "canvas/SampleGarden.h"
#include "canvas/TreeParts.h"
#include "desktop/dialogs/AppOptionsDialog.h"
#include "desktop/dialogs/AppSettingsDialog.h"
#include "desktop/dialogs/CanvasSettingsDialog.h"
#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogHost.h"
#include "desktop/dialogs/DialogLayout.h"
#include "desktop/dialogs/MTemplateDialog.h"
#include "desktop/dialogs/MapViewDialog.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/dialogs/TransparencyDialog.h"
#include "desktop/dialogs/TreeFeaturesDialog.h"
#include "desktop/dialogs/VersionDialog.h"
#include "desktop/skin/MSkin.h"
#include "desktop/widgets/UiFonts.h"
#include "engine/TreeFile.h"
#include "engine/TreeMakers.h"
#include "imaging/BmpFile.h"
#include "imaging/PngFile.h"
#include "language/ShownText.h"
#include "settings/MInitInfo.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/XvfbServer.h"
#include "window/X11ProgramFixture.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

constexpr int kLeft = 60;
constexpr int kTop = 40;

class X11SessionTest : public X11ProgramFixture {};

// How many of the face's pixels away from the child windows and the colour key appear at the
// window's place on the screen.
double FaceMatch(const MImage& screen, const MImage& face, const MSkin& skin)
{
    const std::uint32_t key = skin.layerColour;
    int compared = 0;
    int equal = 0;
    for (int y = 0; y < face.height; y += 3) {
        for (int x = 0; x < face.width; x += 3) {
            bool onChild = false;
            for (const SkinRect& r :
                 {skin.close, skin.minimize, skin.plantTree, skin.menu0, skin.hanaImgDisp,
                  skin.happaImgDisp, skin.kiName, skin.kiFileName}) {
                onChild = onChild || (x >= r.left - 1 && y >= r.top - 1 && x <= r.left + r.width &&
                                      y <= r.top + r.height);
            }
            const std::uint8_t* f = face.pixels.data.get() + face.PixelOffset(x, y);
            const std::uint32_t colour = f[2] | f[1] << 8 | f[0] << 16;
            if (onChild || colour == key) {
                continue;
            }
            const std::uint8_t* s =
                screen.pixels.data.get() + screen.PixelOffset(kLeft + x, kTop + y);
            ++compared;
            equal += s[0] == f[0] && s[1] == f[1] && s[2] == f[2];
        }
    }
    return compared == 0 ? 0.0 : static_cast<double>(equal) / compared;
}

TEST_F(X11SessionTest, StartsShowsTheFaceAndEndsByItsCloseButton)
{
    // A portable program folder: the executable, the default skin and part library.
    const fs::path data = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
    fs::copy_file(fs::path(SYLVOSEER_BINARY_DIR) / "bin" / "sylvoseer", tempDir / "sylvoseer");
    fs::create_directory_symlink(data / "skin", tempDir / "skin");
    fs::create_directory_symlink(data / "imga", tempDir / "imga");
    const std::string folder = tempDir.string() + "/";
    MInitInfo settings;
    settings.SetDefaultFolders(nullptr, "sylvoseer.ini", folder);
    settings.windowLeft = kLeft;
    settings.windowTop = kTop;
    settings.Save(nullptr, "sylvoseer.ini", folder);
    MTree tree;
    LoadPartsFromInfo(tree, nullptr, {1, 1, 1, 1}, folder,
                      {"imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
                       "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"});
    BuildDefaultTree(tree, 350, 350, 90);
    fs::create_directories(tempDir / "my trees");
    ASSERT_EQ(SaveKi(tree, nullptr, (tempDir / "my trees" / "oak.KI").string()), 0);

    program_ = Spawn({(tempDir / "sylvoseer").string(),
                      "\"" + (tempDir / "my trees" / "oak.KI").string() + "\""},
                     {"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb"});
    ASSERT_GT(program_, 0);

    MImage screen;
    double match = 0.0;
    for (int i = 0; i < 100 && match < 0.95; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen = Screenshot();
        match = FaceMatch(screen, face_, skin_);
    }
    EXPECT_GE(match, 0.95);
    const fs::path shot = fs::path(SYLVOSEER_BINARY_DIR) / "x11-screenshot.png";
    WRITE_PNG(nullptr, shot.string(), screen);

    // The settings file must come back from the close procedure.
    fs::remove(tempDir / "sylvoseer.ini");
    Click(kLeft + skin_.close.left + skin_.close.width / 2,
          kTop + skin_.close.top + skin_.close.height / 2);
    EXPECT_EQ(WaitForExit(program_, 20), 0);
    program_ = 0;
    MInitInfo written;
    ASSERT_EQ(ReadWholeFile((tempDir / "sylvoseer.ini").string()).size(), 1647u);
    EXPECT_EQ(written.Load(nullptr, "sylvoseer.ini", folder), 0);
    EXPECT_EQ(written.windowLeft, kLeft);
    EXPECT_EQ(written.windowTop, kTop);
}

// The share of the screen's pixels outside `skip` that equal the picture's (tiled from the
// top-left corner).
double WallpaperMatch(const MImage& screen, const MImage& picture, const QRect& skip)
{
    int compared = 0;
    int equal = 0;
    for (int y = 0; y < screen.height; y += 2) {
        for (int x = 0; x < screen.width; x += 2) {
            if (skip.contains(x, y)) {
                continue;
            }
            const std::uint8_t* s = screen.pixels.data.get() + screen.PixelOffset(x, y);
            const std::uint8_t* p = picture.pixels.data.get() +
                                    picture.PixelOffset(x % picture.width, y % picture.height);
            ++compared;
            equal += s[0] == p[0] && s[1] == p[1] && s[2] == p[2];
        }
    }
    return compared == 0 ? 0.0 : static_cast<double>(equal) / compared;
}

// Pixels outside `skip` that differ between two screenshots.
int ChangedPixels(const MImage& a, const MImage& b, const QRect& skip)
{
    int changed = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.pixels.data.get() + a.PixelOffset(x, y);
            const std::uint8_t* q = b.pixels.data.get() + b.PixelOffset(x, y);
            changed += !skip.contains(x, y) && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]);
        }
    }
    return changed;
}

// Pixels outside `skip` that differ from the garden's background colour.
int TreePixels(const MImage& screen, const QRect& skip)
{
    int trees = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const std::uint8_t* p = screen.pixels.data.get() + screen.PixelOffset(x, y);
            trees += !skip.contains(x, y) &&
                     (p[0] != (kGardenColour >> 16 & 0xFF) || p[1] != (kGardenColour >> 8 & 0xFF) ||
                      p[2] != (kGardenColour & 0xFF));
        }
    }
    return trees;
}

// Pixels outside `skip` that are black.
int BlackPixels(const MImage& screen, const QRect& skip)
{
    int black = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const std::uint8_t* p = screen.pixels.data.get() + screen.PixelOffset(x, y);
            black += !skip.contains(x, y) && (p[0] | p[1] | p[2]) == 0;
        }
    }
    return black;
}

// Whether each of the `n` strips the sample trees are planted in (evenly across the screen)
// holds paint outside `skip`.
bool EveryStripHasTrees(const MImage& screen, const QRect& skip, int n)
{
    for (int i = 0; i < n; ++i) {
        const int left = screen.width * i / n;
        int paint = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = left; x < left + screen.width / n; ++x) {
                const std::uint8_t* p = screen.pixels.data.get() + screen.PixelOffset(x, y);
                paint += !skip.contains(x, y) &&
                         (p[0] != (kGardenColour >> 16 & 0xFF) ||
                          p[1] != (kGardenColour >> 8 & 0xFF) || p[2] != (kGardenColour & 0xFF));
            }
        }
        if (paint < 50) {
            return false;
        }
    }
    return true;
}

TEST_F(X11SessionTest, FirstStartGrowsAGardenOnTheRootWindow)
{
    MakeGardenProgramFolder();
    // The window sits at (0, 0) on a first start; the rest of the screen is the root window.
    const QRect windowArea(0, 0, face_.width + 8, face_.height + 8);
    const std::vector<std::string> env = ProgramEnvironment();
    const std::string program = (tempDir / "sylvoseer").string();
    const std::string wallpaper = (tempDir / "default.bmp").string();
    auto closeProgram = [&] {
        Click(skin_.close.left + skin_.close.width / 2, skin_.close.top + skin_.close.height / 2);
        EXPECT_EQ(WaitForExit(program_, 20), 0);
        program_ = 0;
    };
    // Waits until the root window shows the wallpaper file as it is now. A mutant that arose
    // while a tree grew is not saved (Escape answers No; the first start asks no such question).
    auto rootShowsWallpaper = [&](MImage& screen) {
        double match = 0.0;
        for (int i = 0; i < 100 && match < 0.99; ++i) {
            if (const std::optional<QRect> prompt = FindWindow("変異種発生", 1); prompt) {
                PressKeyOver(*prompt, XK_Escape);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            MImage picture;
            if (LoadBmp(picture, wallpaper) >= 0) {
                screen = Screenshot();
                match = WallpaperMatch(screen, picture, windowArea);
            }
        }
        return match;
    };

    program_ = Spawn({program}, env);
    ASSERT_GT(program_, 0);
    const std::optional<QRect> question = FindWindow("はじめての起動");
    ASSERT_TRUE(question.has_value()) << "the first-start question did not show";
    PressKeyOver(*question, XK_Return);  // Yes is the default button

    // The first picture the root shows is the garden grown for a day: trees across the whole
    // screen on the soft light colour (Xvfb names no wallpaper picture), nothing black.
    MImage firstGarden;
    EXPECT_GE(rootShowsWallpaper(firstGarden), 0.99);
    EXPECT_GE(TreePixels(firstGarden, windowArea), 1000);
    EXPECT_LT(BlackPixels(firstGarden, windowArea), firstGarden.width * firstGarden.height / 100);
    EXPECT_TRUE(EveryStripHasTrees(firstGarden, windowArea, 5));
    WRITE_PNG(nullptr, (fs::path(SYLVOSEER_BINARY_DIR) / "x11-first-garden.png").string(),
              firstGarden);
    closeProgram();

    // The next session finds a daily update due: the canvas it resumes grows at once.
    MInitInfo settings;
    ASSERT_EQ(settings.Load(nullptr, "sylvoseer.ini", tempDir.string() + "/"), 0);
    settings.noMutantPrompt = 1;
    ASSERT_EQ(settings.Save(nullptr, "sylvoseer.ini", tempDir.string() + "/"), 0);
    MCanvas canvas;
    ASSERT_EQ(OpenCanvas(nullptr, canvas, (tempDir / "default.qob").string()), 0);
    EXPECT_GE(canvas.treeCount, 6);
    canvas.updateInterval = 0;
    canvas.lastDailyUpdate.day = canvas.lastDailyUpdate.day == 1 ? 2 : 1;
    ASSERT_EQ(SaveKi3(nullptr, canvas, (tempDir / "default.qob").string()), 0);
    program_ = Spawn({program}, env);
    ASSERT_GT(program_, 0);
    MImage grown;
    double match = 0.0;
    int changed = 0;
    for (int i = 0; i < 10 && (match < 0.99 || changed == 0); ++i) {
        match = rootShowsWallpaper(grown);
        changed = ChangedPixels(firstGarden, grown, windowArea);
    }
    EXPECT_GE(match, 0.99);
    EXPECT_GT(changed, 0) << "the growth update did not change the wallpaper";
    closeProgram();
}

// A HiDPI screen: 3840 x 2160 shown at 200 %, as a HiDPI laptop runs Qt programs.
class X11HiDpiTest : public X11SessionTest {
protected:
    X11HiDpiTest() { screen_ = "3840x2160x24"; }
};

// The first-start garden is made at the screen's logical size with a zoom of 2: the wallpaper has
// the screen's device pixels, each canvas pixel a 2 x 2 block, and the root window shows the
// canvas once, not a half-size canvas repeated two by two.
TEST_F(X11HiDpiTest, FirstStartGardenIsTheLogicalGardenInBlocksOfTheScreensPixels)
{
    MakeGardenProgramFolder();
    constexpr int kScale = 2;
    const QRect windowArea(0, 0, kScale * face_.width + 8, kScale * face_.height + 8);
    program_ = Spawn({(tempDir / "sylvoseer").string()},
                     {"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=2",
                      "XDG_CURRENT_DESKTOP=", "XDG_CONFIG_HOME=" + (tempDir / "config").string(),
                      "XDG_DATA_HOME=" + (tempDir / "data").string()});
    ASSERT_GT(program_, 0);
    const std::optional<QRect> question = FindWindow("はじめての起動");
    ASSERT_TRUE(question.has_value()) << "the first-start question did not show";
    PressKeyOver(*question, XK_Return);

    // The canvas is shown black as soon as it is made, then with the grown trees. Nothing
    // repeats: the lower right quarter of the screen is not the lower left one again.
    const std::string wallpaper = (tempDir / "default.bmp").string();
    MImage picture;
    MImage screen;
    double match = 0.0;
    int changed = 0;
    for (int i = 0; i < 300 && (match < 0.99 || changed <= 1000); ++i) {
        if (const std::optional<QRect> prompt = FindWindow("変異種発生", 1); prompt) {
            PressKeyOver(*prompt, XK_Escape);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (LoadBmp(picture, wallpaper) >= 0) {
            changed = ChangedPixels(Screenshot(0, 1080, 1920, 1080),
                                    Screenshot(1920, 1080, 1920, 1080), QRect());
            screen = Screenshot();
            match = WallpaperMatch(screen, picture, windowArea);
        }
    }
    EXPECT_EQ(picture.width, 3840);
    EXPECT_EQ(picture.height, 2160);
    EXPECT_GE(match, 0.99);
    EXPECT_GT(changed, 1000) << "the screen shows the same picture twice side by side";
    long unlikeInBlock = 0;
    for (int y = 0; y + 1 < picture.height; y += kScale) {
        for (int x = 0; x + 1 < picture.width; x += kScale) {
            const std::uint8_t* corner = picture.pixels.begin() + picture.PixelOffset(x, y);
            const std::uint8_t* opposite =
                picture.pixels.begin() + picture.PixelOffset(x + 1, y + 1);
            unlikeInBlock += std::equal(corner, corner + 3, opposite) ? 0 : 1;
        }
    }
    EXPECT_EQ(unlikeInBlock, 0) << "every canvas pixel is a 2 x 2 block of the wallpaper";
    WRITE_PNG(nullptr, (fs::path(SYLVOSEER_BINARY_DIR) / "x11-hidpi-garden.png").string(), screen);
    Click(kScale * (skin_.close.left + skin_.close.width / 2),
          kScale * (skin_.close.top + skin_.close.height / 2));
    EXPECT_EQ(WaitForExit(program_, 60), 0);
    program_ = 0;
}

// A garden updated every minute, its next minute one second away: the running program saves it
// after its update without being closed; a second start leaves the one program running; SIGTERM
// (what a logout sends) saves it again with the settings and ends the program; after a kill -9,
// the socket it leaves does not keep the next start from running.
TEST_F(X11SessionTest, TheGardenSavesAsItGrowsSurvivesSigtermAndRunsOnce)
{
    const fs::path data = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
    fs::copy_file(fs::path(SYLVOSEER_BINARY_DIR) / "bin" / "sylvoseer", tempDir / "sylvoseer");
    fs::create_directory_symlink(data / "skin", tempDir / "skin");
    fs::create_directory_symlink(data / "imga", tempDir / "imga");
    fs::create_directories(tempDir / "run");
    fs::permissions(tempDir / "run", fs::perms::owner_all);  // as a runtime folder is made
    const std::string folder = tempDir.string() + "/";
    MInitInfo settings;
    settings.SetDefaultFolders(nullptr, "sylvoseer.ini", folder);
    settings.noMutantPrompt = 1;
    settings.Save(nullptr, "sylvoseer.ini", folder);
    MCanvas garden;
    garden.CreateCanvas(nullptr, 320, 240, 0x00405060, 0, MImage(), 1);
    LoadPartsFromInfo(garden.slots[0], nullptr, {1, 1, 1, 1}, folder,
                      {"imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
                       "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"});
    BuildDefaultTree(garden.slots[0], 160, 200, 90);
    garden.slots[0].status = 1;
    garden.treeCount = 1;
    garden.elapsedSeconds = 59;
    const std::string canvasFile = (tempDir / "default.qob").string();
    ASSERT_EQ(SaveKi3(nullptr, garden, canvasFile), 0);
    const std::string planted = ReadWholeFile(canvasFile);
    const std::vector<std::string> env = {"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb",
                                          "XDG_RUNTIME_DIR=" + (tempDir / "run").string()};
    const std::string program = (tempDir / "sylvoseer").string();
    // The tree pixels of the canvas file as it is now.
    auto grownPixels = [&canvasFile] {
        MCanvas canvas;
        if (OpenCanvas(nullptr, canvas, canvasFile) != 0) {
            return -1;
        }
        return static_cast<int>(std::count_if(canvas.treeLayer.pixels.begin(),
                                              canvas.treeLayer.pixels.end(),
                                              [](std::uint8_t byte) { return byte != 0; }));
    };

    program_ = Spawn({program}, env);
    ASSERT_GT(program_, 0);
    for (int i = 0; i < 200 && ReadWholeFile(canvasFile) == planted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(ReadWholeFile(canvasFile) == planted) << "the update was not saved";
    EXPECT_EQ(WaitForExit(program_, 0), -1) << "the program ended by itself";
    EXPECT_GT(grownPixels(), 0);

    const pid_t second = Spawn({program}, env);
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(second, 20), 0) << "the second start did not hand over and end";
    EXPECT_EQ(WaitForExit(program_, 0), -1) << "the running program ended";

    fs::remove(tempDir / "sylvoseer.ini");
    const std::string beforeTerm = ReadWholeFile(canvasFile);
    ASSERT_EQ(kill(program_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(program_, 20), 0);
    program_ = 0;
    EXPECT_EQ(ReadWholeFile((tempDir / "sylvoseer.ini").string()).size(), 1647u);
    EXPECT_GT(grownPixels(), 0);
    EXPECT_FALSE(ReadWholeFile(canvasFile) == beforeTerm) << "SIGTERM did not save the garden";

    program_ = Spawn({program}, env);
    ASSERT_GT(program_, 0);
    ASSERT_TRUE(FindWindow("sylvoseer").has_value());
    kill(program_, SIGKILL);
    waitpid(program_, nullptr, 0);
    program_ = Spawn({program}, env);
    ASSERT_GT(program_, 0);
    EXPECT_TRUE(FindWindow("sylvoseer").has_value()) << "a killed program's socket blocked";
    EXPECT_EQ(WaitForExit(program_, 1), -1);
    kill(program_, SIGTERM);
    EXPECT_EQ(WaitForExit(program_, 20), 0);
    program_ = 0;
}

TEST_F(X11SessionTest, TheWallpaperSetOnTheRootWindowIsReadBackAsTheCurrentOne)
{
    MImage canvas;
    canvas.SetSizeFilled(7, 5, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            std::uint8_t* bgr = canvas.pixels.begin() + canvas.PixelOffset(x, y);
            bgr[0] = static_cast<std::uint8_t>(30 * x);
            bgr[1] = static_cast<std::uint8_t>(50 * y);
            bgr[2] = static_cast<std::uint8_t>(x + y);
        }
    }
    // No desktop runs on this server: the session is a bare X11 one.
    SpawnCommandRunner runner;
    LinuxWallpaper wallpaper(runner, {"", name_, "", ""},
                             (tempDir / "wallpaper" / "desktop-now.bmp").string());
    PlatformServices services = {&platform, &platform,
                                 &platform, &platform,
                                 &platform, {&wallpaper, &platform.associations, &runner}};
    InstallPlatform(services);

    ExportWallpaper(nullptr, canvas, (tempDir / "default.bmp").string());
    MImage current;
    ASSERT_EQ(ReadWallpaperPicture(nullptr, current), 0);
    EXPECT_EQ(current.path, (tempDir / "wallpaper" / "desktop-now.bmp").string());
    ASSERT_EQ(current.width, 640);
    ASSERT_EQ(current.height, 480);
    int mismatches = 0;
    for (int y = 0; y < current.height; ++y) {
        for (int x = 0; x < current.width; ++x) {
            const std::uint8_t* got = current.pixels.begin() + current.PixelOffset(x, y);
            const std::uint8_t* want = canvas.pixels.begin() + canvas.PixelOffset(x % 7, y % 5);
            mismatches += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(platform.messages.empty());
}

// What the dialogs show, for their photographs: a garden grown on a canvas with its current tree,
// the swatches' memories; commands, timers and redraws go nowhere.
class PhotographedHost : public DialogHost {
public:
    explicit PhotographedHost(const std::string& programFolder)
    {
        SampleGardenPlan plan;
        plan.width = 480;
        plan.height = 300;
        plan.programFolder = programFolder;
        plan.seed = 7;
        EXPECT_EQ(MakeSampleGarden(nullptr, canvas_, plan), 0);
    }

    QWidget* DialogParent() override { return nullptr; }
    CommandTarget* CommandWindow() override { return nullptr; }
    void RunDialog(MTemplateDialog&) override {}
    void StartGrowthTimer() override {}
    void StopGrowthTimer() override {}

    // The dialog of that number as the program opens it (the map view showing the garden).
    std::unique_ptr<MTemplateDialog> Dialog(int number)
    {
        const auto nothing = [] {};
        switch (number) {
            case 101:
                return std::make_unique<NewCanvasDialog>(*this, canvas_, memories_[0]);
            case 102:
                return std::make_unique<CanvasSettingsDialog>(*this, canvas_, memories_[1]);
            case 103: {
                auto map = std::make_unique<MapViewDialog>(nullptr, nullptr, canvas_, mapPosition_);
                map->resize(480, 300);
                canvas_.ComposeCanvas(composed_);
                map->ShowCanvas(composed_);
                return map;
            }
            case 104:
                return std::make_unique<AppOptionsDialog>(nullptr);
            case 110:
                return std::make_unique<VersionDialog>(nullptr);
            case 111:
                return std::make_unique<TreeFeaturesDialog>(*this, canvas_.slots[0], nothing);
            case 112:
                return std::make_unique<AppSettingsDialog>(nullptr, memories_[2], nothing);
            case 127:
                return std::make_unique<TransparencyDialog>(nullptr, nothing);
            default:
                return nullptr;
        }
    }

private:
    MCanvas canvas_;
    MImage composed_;
    QPoint mapPosition_;
    std::array<SwatchMemory, 3> memories_;
};

int CountPixels(const MImage& shot, bool (*wanted)(const std::uint8_t* bgr))
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            count += wanted(shot.pixels.data.get() + shot.PixelOffset(x, y));
        }
    }
    return count;
}

// Each dialog as the X server draws it, as the program opens it over a grown garden, in Japanese
// and in English, with the program's fonts, on a screen at 100 % and on a small one at 200 %:
// the pictures are written to build/dialog-screenshots (English ones to its en/ folder, those at
// 200 % to 200/ and 200/en/; docs/images holds copies of those at 100 %). Each must show the
// dialog's face (light pixels) over most of its size with its texts (dark pixels) on it, the map
// view the garden's colours, and each must fit its screen with a window manager's frame.
struct DialogScreen {
    const char* screen;  // the X server's screen
    const char* scale;   // QT_SCALE_FACTOR
    const char* folder;  // under build/dialog-screenshots
};

class X11DialogTest : public X11SessionTest, public ::testing::WithParamInterface<DialogScreen> {
protected:
    X11DialogTest() { screen_ = GetParam().screen; }
};

TEST_P(X11DialogTest, EveryDialogIsPhotographed)
{
    qputenv("DISPLAY", QByteArray::fromStdString(name_));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_SCALE_FACTOR", GetParam().scale);
    int argc = 1;
    char name[] = "sylvoseer-dialogs";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    qunsetenv("QT_SCALE_FACTOR");
    InstallFontSubstitutions();
    const fs::path data = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
    fs::create_directory_symlink(data / "imga", tempDir / "imga");
    fs::create_directory_symlink(data / "trees", tempDir / "trees");
    SetProgramFolder(tempDir.string() + "/");
    InitInfo() = MInitInfo{};
    // The previews' background as light as the garden's.
    InitInfo().backRed = kGardenColour & 0xFF;
    InitInfo().backGreen = kGardenColour >> 8 & 0xFF;
    InitInfo().backBlue = kGardenColour >> 16 & 0xFF;
    PhotographedHost host(tempDir.string() + "/");
    const qreal ratio = app.devicePixelRatio();
    const QSize screen = app.primaryScreen()->size();
    // Shows every dialog in the language chosen and writes its picture into `folder`.
    const auto photograph = [&](const fs::path& folder) {
        fs::create_directories(folder);
        for (const DialogTemplate& source : DialogTemplates()) {
            const std::unique_ptr<MTemplateDialog> dialog = host.Dialog(source.number);
            ASSERT_NE(dialog, nullptr) << source.number;
            dialog->move(0, 0);
            dialog->show();
            for (int i = 0; i < 30; ++i) {
                QApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            XSync(display_, False);
            const QRect place = dialog->geometry();
            const QSize framed = place.size() + WindowFrameSize();
            EXPECT_LE(framed.width(), screen.width()) << source.number;
            EXPECT_LE(framed.height(), screen.height()) << source.number;
            const MImage shot = Screenshot(
                static_cast<int>(place.x() * ratio), static_cast<int>(place.y() * ratio),
                static_cast<int>(place.width() * ratio), static_cast<int>(place.height() * ratio));
            const int light = CountPixels(
                shot, [](const std::uint8_t* p) { return p[0] > 160 && p[1] > 160 && p[2] > 160; });
            const int dark = CountPixels(
                shot, [](const std::uint8_t* p) { return p[0] < 96 && p[1] < 96 && p[2] < 96; });
            const int coloured = CountPixels(shot, [](const std::uint8_t* p) {
                return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 80;
            });
            EXPECT_GT(light, shot.width * shot.height / 2) << source.number;
            if (source.controls.empty()) {
                EXPECT_GT(coloured, 200) << source.number << ": the garden is not shown";
            } else {
                EXPECT_GT(dark, 200) << source.number;
            }
            const fs::path file = folder / ("dialog-" + std::to_string(source.number) + ".png");
            EXPECT_EQ(WRITE_PNG(nullptr, file.string(), shot), 0);
            dialog->hide();
        }
    };
    for (const char* language : {"ja", "en"}) {
        UseLanguage(language);
        const QtPlatform languagePlatform;
        const fs::path base =
            fs::path(SYLVOSEER_BINARY_DIR) / "dialog-screenshots" / GetParam().folder;
        photograph(language == std::string("ja") ? base : base / language);
    }
    UseLanguage("ja");
}

INSTANTIATE_TEST_SUITE_P(Scales, X11DialogTest,
                         ::testing::Values(DialogScreen{"1024x768x24", "1", ""},
                                           DialogScreen{"1280x800x24", "2", "200"}),
                         [](const ::testing::TestParamInfo<DialogScreen>& screen) {
                             return std::string(screen.param.scale) == "1" ? "At100Percent"
                                                                           : "At200Percent";
                         });

}  // namespace
