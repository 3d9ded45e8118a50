// The wallpaper the window writes after each scheduled growth update ("default.bmp") holds, byte
// for byte, what writing a whole compose of the canvas gives, also when the canvas was changed
// behind the window's back between updates (new background settings, another canvas read in, a
// new garden of another size). A solid background needs no plane in the window.
#include <gtest/gtest.h>

#include <functional>

#include "WindowFixture.h"
#include "canvas/CanvasFile.h"
#include "desktop/widgets/CommandNumbers.h"
#include "imaging/BmpFile.h"

namespace {

struct UpdateCase {
    const char* name;
    std::function<void(MMainWindow& window, const std::string& savedCanvas)> change;
};

void PrintTo(const UpdateCase& c, std::ostream* out)
{
    *out << c.name;
}

class WallpaperFixture : public WindowFixture {
protected:
    // The bytes the plain BMP writer gives for a whole compose of the window's canvas.
    std::string WholeComposeAsBmp()
    {
        MImage whole;
        window->Canvas().ComposeCanvas(whole);
        EXPECT_EQ(WriteBmp(nullptr, TempPath("whole.bmp"), whole), 0);
        return ReadWholeFile(TempPath("whole.bmp"));
    }
};

class WallpaperPictureTest : public WallpaperFixture,
                             public ::testing::WithParamInterface<UpdateCase> {};

class WindowBackgroundPlaneTest : public WallpaperFixture {};

// The window holds no background plane for a solid colour; its wallpaper is what a canvas with
// the plane composes.
TEST_F(WindowBackgroundPlaneTest, ASolidGardenHoldsNoBackgroundPlane)
{
    Start();
    window->HandleCommand(kCmdNewTree);
    MCanvas& canvas = window->Canvas();
    EXPECT_EQ(canvas.backgroundLayer.pixels.length, 0);
    window->HandleCommand(kCmdWallpaper);
    canvas.planeForSolidColour = true;
    canvas.RebuildBackground(nullptr, canvas.treeLayer.width, canvas.treeLayer.height,
                             canvas.backgroundColour, 0, MImage{}, canvas.updateInterval);
    ASSERT_GT(canvas.backgroundLayer.pixels.length, 0);
    EXPECT_EQ(ReadWholeFile(TempPath("default.bmp")), WholeComposeAsBmp());
}

TEST_P(WallpaperPictureTest, EveryUpdateWritesTheWholeCompose)
{
    Start();
    InitInfo().noMutantPrompt = 1;
    window->HandleCommand(kCmdNewTree);
    const std::string saved = TempPath("early.qob");
    ASSERT_EQ(SaveKi3(nullptr, window->Canvas(), saved), 0);
    std::string previous;
    for (int update = 1; update <= 4; ++update) {
        platform.nowSeconds += 60;  // each tick its own seed
        if (update == 3) {
            GetParam().change(*window, saved);
        }
        window->HandleCommand(kCmdIntervalUpdate);
        const std::string written = ReadWholeFile(TempPath("default.bmp"));
        ASSERT_EQ(written, WholeComposeAsBmp()) << "update " << update;
        EXPECT_NE(written, previous) << "update " << update;
        previous = written;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WallpaperPictureTest,
    ::testing::Values(UpdateCase{"Nothing", [](MMainWindow&, const std::string&) {}},
                      UpdateCase{"NewBackgroundColour",
                                 [](MMainWindow& window, const std::string&) {
                                     MCanvas& canvas = window.Canvas();
                                     canvas.RebuildBackground(nullptr, canvas.treeLayer.width,
                                                              canvas.treeLayer.height, 0x00204060,
                                                              0, MImage{}, 30);
                                 }},
                      UpdateCase{"AnotherCanvasReadIn",
                                 [](MMainWindow& window, const std::string& saved) {
                                     ASSERT_EQ(OpenCanvas(nullptr, window.Canvas(), saved), 0);
                                 }},
                      UpdateCase{"NewGardenOfAnotherSize",
                                 [](MMainWindow& window, const std::string&) {
                                     window.StartGarden(320, 240, 30);
                                 }}),
    [](const ::testing::TestParamInfo<UpdateCase>& each) { return std::string(each.param.name); });

}  // namespace
