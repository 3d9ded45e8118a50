/*
 * Tests MCanvas's construction of its background, tree and mask planes, their composition into one
 * picture, the elapsed clock that sends interval and daily update commands, and tree counting.
 * RecordingWindow takes the window's place and logs each command together with the canvas's
 * elapsed minute at arrival, so the interval tests can check when updates come and not just how
 * many. The fixture builds canvases through CreateCanvas and advances the clock by calling
 * TickElapsedClock once per second. The last test runs two canvases, one with planeForSolidColour
 * false, through the same background changes and requires identical composed pixels and identical
 * written files.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/MCanvas.h"
#include "imaging/FileHandle.h"
#include "platform/CommandTarget.h"
#include "support/TestPlatform.h"

namespace {

// Records the commands the canvas sends, with the elapsed minute at which each arrived.
class RecordingWindow : public CommandTarget {
public:
    // The canvas pointer is optional; without one every recorded minute is -1.
    explicit RecordingWindow(const MCanvas* canvas = nullptr) : canvas_(canvas) {}
    void HandleCommand(int command) override
    {
        commands.push_back(command);
        // Minutes are counted in total, so 1 hour 3 minutes is recorded as 63.
        minutes.push_back(canvas_ != nullptr ? canvas_->elapsedHours * 60 + canvas_->elapsedMinutes
                                             : -1);
    }
    std::vector<int> commands;
    std::vector<int> minutes;

private:
    // Not owned; the fixture declares the canvas before the window, so the canvas is built first
    // and outlives it.
    const MCanvas* canvas_;
};

// A picture whose pixel (x, y) from the top has blue = 10 * x + y, green = y, red = 200.
MImage NumberedPicture(int w, int h, const std::string& path)
{
    // Blue carries both column and row, so a tiling test can tell which source pixel landed where:
    // pixel (2, 1) has blue 21.
    MImage picture;
    picture.SetSizeFilled(w, h, 0);
    picture.FillBmpHeaders();
    picture.path = path;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = picture.pixels.begin() + picture.PixelOffset(x, y);
            p[0] = static_cast<std::uint8_t>(10 * x + y);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
        }
    }
    return picture;
}

// Everything written to `file`, from its start.
std::vector<char> ReadAll(std::FILE* file)
{
    // After writing, the file position sits at the end, so it is rewound before reading.
    std::rewind(file);
    std::vector<char> bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

class MCanvasTest : public TestPlatform {
protected:
    // A solid canvas with the given interval.
    void Create(int w, int h, int interval, std::uint32_t colour = 0x00112233)
    {
        // Flag 0 with an empty picture asks for a solid background of `colour`.
        canvas.CreateCanvas(&window, w, h, colour, 0, MImage{}, interval);
    }
    // Runs the elapsed clock for `seconds` seconds.
    void Tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            canvas.TickElapsedClock(&window);
        }
    }
    MCanvas canvas;
    RecordingWindow window{&canvas};
};

TEST_F(MCanvasTest, NewSolidCanvasComposesToItsBackground)
{
    platform.localTime.day = 14;
    Create(4, 2, 5);
    // Creating a canvas sends exactly one wallpaper command.
    EXPECT_EQ(window.commands, std::vector<int>{kCommandWallpaper});
    EXPECT_EQ(canvas.canvasExists, 1);
    EXPECT_EQ(canvas.savedUnderName, 0);
    EXPECT_EQ(canvas.lastDailyUpdate.day, 14);
    // The countdown starts at the interval, here 5 minutes.
    EXPECT_EQ(canvas.updateCountdown, 5);
    // 4 pixels of 3 bytes give 12 bytes per row, already a multiple of 4, so the two rows fill 24
    // bytes with no padding.
    ASSERT_EQ(canvas.backgroundLayer.stride, 12);
    // Colour 0x00112233 is stored with bits 16 to 23 in the first byte and bits 0 to 7 in the
    // third, as the blue and red checks below also show.
    const std::vector<std::uint8_t> pixel = {0x11, 0x22, 0x33};
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(canvas.backgroundLayer.pixels.data[i], pixel[i % 3]) << i;
        EXPECT_EQ(canvas.treeLayer.pixels.data[i], 0) << i;
    }
    EXPECT_EQ(std::vector<std::uint8_t>(canvas.coverMask.begin(), canvas.coverMask.end()),
              std::vector<std::uint8_t>(8, 255));

    MImage out;
    canvas.ComposeCanvas(out);
    // With an all-zero tree layer and a full mask, composing reproduces the background byte for
    // byte.
    ASSERT_EQ(out.pixels.length, canvas.backgroundLayer.pixels.length);
    EXPECT_TRUE(
        std::equal(out.pixels.begin(), out.pixels.end(), canvas.backgroundLayer.pixels.begin()));
    EXPECT_EQ(out.info.header.biWidth, 4);
}

TEST_F(MCanvasTest, TiledPictureRepeatsFromTheTopLeftCorner)
{
    const MImage picture = NumberedPicture(3, 2, "/pictures/tile.bmp");
    // Flag 1 with a picture that has pixels makes the background a tiling of it; the interval is
    // 0.
    canvas.CreateCanvas(&window, 5, 3, 0, 1, picture, 0);
    EXPECT_EQ(canvas.backgroundImagePath, "/pictures/tile.bmp");
    EXPECT_EQ(canvas.backgroundImageFlag, 1);
    // Expected source pixel for each canvas pixel: column x mod 3, row y mod 2.
    const int sourceColumn[5] = {0, 1, 2, 0, 1};
    const int sourceRow[3] = {0, 1, 0};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p =
                canvas.backgroundLayer.pixels.begin() + canvas.backgroundLayer.PixelOffset(x, y);
            EXPECT_EQ(p[0], 10 * sourceColumn[x] + sourceRow[y]) << x << "," << y;
            EXPECT_EQ(p[1], sourceRow[y]);
            EXPECT_EQ(p[2], 200);
        }
    }
    // Row fill stays zero: 5 pixels use 15 of the 16 bytes of each row.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(canvas.backgroundLayer.pixels.data[row * 16 + 15], 0);
    }
}

TEST_F(MCanvasTest, PictureWithoutPixelsGivesASolidBackground)
{
    MImage empty;
    empty.path = "/gone.bmp";
    // Flag 1 is asked for, but a picture without pixels clears the flag and the colour is used.
    canvas.CreateCanvas(&window, 2, 2, 0x00030201, 1, empty, 0);
    EXPECT_EQ(canvas.backgroundImageFlag, 0);
    EXPECT_EQ(canvas.backgroundLayer.pixels.data[0], 0x03);  // blue
    EXPECT_EQ(canvas.backgroundLayer.pixels.data[2], 0x01);  // red

    MImage wide = NumberedPicture(3, 1, "/wide.bmp");
    wide.height = 0;  // a size that promises no rows
    // A zero height is handled the same way as no pixels: solid colour and flag 0.
    canvas.RebuildBackground(&window, 2, 2, 0x00060504, 1, wide, 0);
    EXPECT_EQ(canvas.backgroundImageFlag, 0);
    EXPECT_EQ(canvas.backgroundLayer.pixels.data[0], 0x06);
}

TEST_F(MCanvasTest, ComposeBlendsThroughTheMaskAndClampsAt255)
{
    Create(2, 1, 0, 0x00C8C8C8);  // background 200 in every channel
    // Pixel 0 gets half the background through mask 128; pixel 1 gets all of it through mask 255.
    canvas.coverMask.data[0] = 128;
    canvas.treeLayer.pixels.data[0] = 50;
    canvas.coverMask.data[1] = 255;
    canvas.treeLayer.pixels.data[3] = 100;  // 200 + 100 would wrap to 44 without the clamp
    MImage out;
    canvas.ComposeCanvas(out);
    EXPECT_EQ(out.pixels.data[0], 150);  // 200 * 128 / 255 = 100, + 50
    EXPECT_EQ(out.pixels.data[1], 100);  // tree layer 0 in the other channels
    EXPECT_EQ(out.pixels.data[3], 255);
    EXPECT_EQ(out.pixels.data[4], 200);
    // Two pixels use 6 bytes, so each row is padded to 8 and bytes 6 and 7 stay zero.
    EXPECT_EQ(out.pixels.data[6], 0);  // row fill
    EXPECT_EQ(out.pixels.data[7], 0);
}

struct IntervalCase {
    int interval;
    std::vector<int> minutes;  // elapsed minutes at which 41004 arrives within ten minutes
};

class IntervalTest : public MCanvasTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, IntervalUpdatesComeEveryNMinutes)
{
    Create(1, 1, GetParam().interval);
    // Clearing drops the wallpaper command from creation, leaving only interval updates to
    // compare.
    window.commands.clear();
    window.minutes.clear();
    Tick(10 * 60);
    EXPECT_EQ(window.minutes, GetParam().minutes);
    EXPECT_EQ(window.commands, std::vector<int>(GetParam().minutes.size(), kCommandIntervalUpdate));
}

INSTANTIATE_TEST_SUITE_P(Intervals, IntervalTest,
                         ::testing::Values(IntervalCase{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                           IntervalCase{3, {3, 6, 9}}, IntervalCase{1440, {}}));

TEST_F(MCanvasTest, DailyUpdateComparesOnlyTheDayOfMonth)
{
    platform.localTime = LocalTime{2026, 3, 6, 14, 9, 0, 0, 0};
    Create(1, 1, 0);
    window.commands.clear();
    // A change of hour alone does not count as a new day.
    platform.localTime.hour = 23;
    Tick(60);
    EXPECT_TRUE(window.commands.empty());
    platform.localTime.month = 4;  // the 14th of the next month: the same day of month
    Tick(60);
    EXPECT_TRUE(window.commands.empty());
    platform.localTime.day = 15;
    // The day is compared only when a minute completes, so 59 seconds are not enough and the 60th
    // sends the update.
    Tick(59);
    EXPECT_TRUE(window.commands.empty());  // checked only at the minute boundary
    Tick(1);
    EXPECT_EQ(window.commands, std::vector<int>{kCommandDailyUpdate});
    // The whole local time at the update is stored, not only the day.
    EXPECT_EQ(canvas.lastDailyUpdate.month, 4);
    EXPECT_EQ(canvas.lastDailyUpdate.hour, 23);
    // Another hour on the same day sends no second update.
    Tick(60);
    EXPECT_EQ(window.commands.size(), 1u);
}

TEST_F(MCanvasTest, ElapsedClockWrapsAfter98Hours)
{
    // One second after 98:59:59 the clock wraps to 0:00:00 instead of reaching 99 hours.
    canvas.elapsedHours = 98;
    canvas.elapsedMinutes = 59;
    canvas.elapsedSeconds = 59;
    Tick(1);
    EXPECT_EQ(canvas.elapsedHours, 0);
    EXPECT_EQ(canvas.elapsedMinutes, 0);
    EXPECT_EQ(canvas.elapsedSeconds, 0);
    // After the wrap, counting carries on as usual: 0:59:59 becomes 1:00:00.
    canvas.elapsedMinutes = 59;
    canvas.elapsedSeconds = 59;
    Tick(1);
    EXPECT_EQ(canvas.elapsedHours, 1);
}

TEST_F(MCanvasTest, ClockValuesFromAFileCountOnWithoutOverflow)
{
    // Extreme values such as a file could hold: one tick resets the counters instead of
    // overflowing, treats the most negative countdown as expired, sends one interval update and
    // restarts the countdown at updateInterval.
    canvas.elapsedSeconds = 2147483647;
    canvas.elapsedMinutes = 2147483647;
    canvas.updateInterval = 2;
    canvas.updateCountdown = -2147483647 - 1;
    Tick(1);
    EXPECT_EQ(canvas.elapsedSeconds, 0);
    EXPECT_EQ(canvas.elapsedMinutes, 0);
    EXPECT_EQ(window.commands, std::vector<int>{kCommandIntervalUpdate});
    EXPECT_EQ(canvas.updateCountdown, 2);
}

TEST_F(MCanvasTest, RebuildKeepsTreesAndRestartsTheCountdown)
{
    // Interval 4; after two minutes the countdown stands at 4 - 2 = 2.
    Create(3, 2, 4);
    canvas.treeLayer.pixels.data[5] = 77;
    canvas.coverMask.data[2] = 9;
    Tick(2 * 60);
    EXPECT_EQ(canvas.updateCountdown, 2);
    window.commands.clear();
    // Rebuilding sends the wallpaper command and restarts the countdown, but keeps the tree layer,
    // the mask and the elapsed clock.
    canvas.RebuildBackground(&window, 3, 2, 0x000000FF, 0, MImage{}, 4);
    EXPECT_EQ(window.commands, std::vector<int>{kCommandWallpaper});
    EXPECT_EQ(canvas.updateCountdown, 4);
    EXPECT_EQ(canvas.treeLayer.pixels.data[5], 77);
    EXPECT_EQ(canvas.coverMask.data[2], 9);
    EXPECT_EQ(canvas.elapsedMinutes, 2);
    // Colour 0xFF lands in byte 2, the red one.
    EXPECT_EQ(canvas.backgroundLayer.pixels.data[2], 0xFF);  // red
    EXPECT_EQ(canvas.backgroundLayer.pixels.data[0], 0x00);

    // A size other than the trees' is not taken: the planes keep one size.
    canvas.RebuildBackground(&window, 30, 20, 0, 0, MImage{}, 4);
    EXPECT_EQ(canvas.backgroundLayer.width, 3);
    EXPECT_EQ(canvas.backgroundLayer.height, 2);
}

TEST_F(MCanvasTest, SizeThatCannotBeHeldGivesAnEmptyCanvas)
{
    // 100000 by 100000 pixels cannot be held, so every plane stays empty and composing yields
    // nothing; a negative width does the same.
    Create(100000, 100000, 0);
    EXPECT_EQ(canvas.treeLayer.width, 0);
    EXPECT_EQ(canvas.backgroundLayer.width, 0);
    EXPECT_EQ(canvas.coverMask.length, 0);
    MImage out;
    canvas.ComposeCanvas(out);
    EXPECT_EQ(out.pixels.length, 0);
    Create(-3, 2, 0);
    EXPECT_EQ(canvas.treeLayer.height, 0);
}

TEST_F(MCanvasTest, NewCanvasEmptiesEverySlotButKeepsItsContents)
{
    // Slots are dirtied before creation; creating resets status and programPos in every slot and
    // the count, but leaves other fields such as the name.
    canvas.slots[0].status = 1;
    canvas.slots[0].programPos = 7;
    canvas.slots[0].name = "oak";
    canvas.slots[99].status = 2;
    canvas.slots[99].programPos = 3;
    canvas.treeCount = 2;
    Create(2, 2, 0);
    for (const MTree& tree : canvas.slots) {
        EXPECT_EQ(tree.status, 0);
        EXPECT_EQ(tree.programPos, 0u);
    }
    EXPECT_EQ(canvas.treeCount, 0);
    EXPECT_EQ(canvas.slots[0].name, "oak");  // the current tree is still shown
}

TEST_F(MCanvasTest, TreeCountOperations)
{
    // 5 + 1 + 1 - 1 gives 6; creating a canvas then resets the count to 0.
    canvas.SetTreeCount(5);
    canvas.IncrementTreeCount();
    canvas.IncrementTreeCount();
    canvas.DecrementTreeCount();
    EXPECT_EQ(canvas.treeCount, 6);
    Create(1, 1, 0);
    EXPECT_EQ(canvas.treeCount, 0);
}

}  // namespace

// A canvas that holds no plane for a solid colour composes and saves exactly as one that does,
// through every change of background: solid, a tiled picture (which gets its plane), solid again.
TEST_F(MCanvasTest, NoPlaneForASolidColourChangesNeitherPictureNorFile)
{
    MCanvas withPlane;
    MCanvas withoutPlane;
    withoutPlane.planeForSolidColour = false;
    for (MCanvas* each : {&withPlane, &withoutPlane}) {
        // 70 pixels need 210 bytes per row, padded to a stride of 212, so row padding is part of
        // what is compared.
        each->CreateCanvas(nullptr, 70, 3, 0x00405060, 0, MImage{}, 0);
        // Varied mask and tree values, wrapping through the byte cast, make any blending
        // difference between the two canvases show up.
        for (std::int64_t i = 0; i < each->coverMask.length; ++i) {
            each->coverMask.data[i] = static_cast<std::uint8_t>(i * 7);
            each->treeLayer.pixels.data[i] = static_cast<std::uint8_t>(255 - i * 7);
        }
    }
    const struct {
        std::uint8_t imageFlag;
        std::int64_t planeBytes;  // the plane the canvas without a solid plane holds
    } steps[] = {{0, 0}, {1, 3 * 212}, {0, 0}};
    for (const auto& step : steps) {
        for (MCanvas* each : {&withPlane, &withoutPlane}) {
            // A fresh 5 by 4 picture goes with every step; only the step with flag 1 uses it.
            each->RebuildBackground(nullptr, 70, 3, 0x00102030, step.imageFlag,
                                    NumberedPicture(5, 4, "tile.bmp"), 0);
        }
        EXPECT_EQ(withoutPlane.backgroundLayer.pixels.length, step.planeBytes);
        MImage a;
        MImage b;
        withPlane.ComposeCanvas(a);
        withoutPlane.ComposeCanvas(b);
        EXPECT_EQ(std::vector<std::uint8_t>(a.pixels.begin(), a.pixels.end()),
                  std::vector<std::uint8_t>(b.pixels.begin(), b.pixels.end()));
        const FileHandle fileA(std::tmpfile());
        const FileHandle fileB(std::tmpfile());
        ASSERT_EQ(WriteCanvas(nullptr, withPlane, fileA.get()), 0);
        ASSERT_EQ(WriteCanvas(nullptr, withoutPlane, fileB.get()), 0);
        // The two written files must match byte for byte.
        EXPECT_EQ(ReadAll(fileA.get()), ReadAll(fileB.get()));
    }
}
