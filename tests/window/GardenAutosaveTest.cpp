// The garden reaches the disk as it grows: every growth update the window's clock brings writes
// "default.qob" without a close, compressing only what grew, and the file always holds exactly
// what a whole save of the canvas writes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>

#include "WindowFixture.h"
#include "canvas/CanvasFile.h"
#include "desktop/widgets/CommandNumbers.h"

namespace {

class GardenAutosaveTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        InitInfo().noMutantPrompt = 1;
    }

    // One second of the window's growth timer, as the event loop delivers it.
    void TimerSecond()
    {
        QTimerEvent tick(1);
        QCoreApplication::sendEvent(window.get(), &tick);
    }

    // The minutes of the canvas's schedule pass on the window's clock.
    void PassMinutes(int minutes)
    {
        for (int s = 0; s < minutes * 60; ++s) {
            TimerSecond();
        }
    }

    std::string DefaultQob() const { return ReadWholeFile(TempPath("default.qob")); }
};

// The same canvas file, but for the update countdown: a save made inside an update stores the
// countdown that ran out (0), restarted right after the update; every load restarts it anyway.
::testing::AssertionResult SameCanvasFile(std::string saved, std::string whole)
{
    constexpr std::size_t kCountdown = 120;
    for (std::string* bytes : {&saved, &whole}) {
        if (bytes->size() >= kCountdown + 4) {
            bytes->replace(kCountdown, 4, 4, '\0');
        }
    }
    if (saved.size() != whole.size()) {
        return ::testing::AssertionFailure()
               << "sizes " << saved.size() << " and " << whole.size() << " differ";
    }
    const auto differ = std::mismatch(saved.begin(), saved.end(), whole.begin());
    if (differ.first != saved.end()) {
        return ::testing::AssertionFailure()
               << "the bytes differ from offset " << (differ.first - saved.begin());
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GardenAutosaveTest, EveryUpdateWritesTheGrownCanvasWithoutAClose)
{
    Start();
    window->StartGarden(320, 240, 1);
    // A new garden is on the disk at once, before its first update.
    std::string previous = DefaultQob();
    EXPECT_TRUE(SameCanvasFile(previous, WholeSave()));
    for (int update = 1; update <= 4; ++update) {
        platform.wallpaper.setPaths.clear();
        PassMinutes(1);
        ASSERT_EQ(platform.wallpaper.setPaths.size(), 1u) << "update " << update;
        const std::string saved = DefaultQob();
        EXPECT_TRUE(SameCanvasFile(saved, WholeSave())) << "update " << update;
        EXPECT_FALSE(saved == previous) << "update " << update;
        previous = saved;
    }
    EXPECT_FALSE(window->HasClosed());
    EXPECT_TRUE(platform.messages.empty());
}

// A resumed garden keeps the bands it was read with: its first update's save compresses only
// what grew, and still writes what a whole save writes.
TEST_F(GardenAutosaveTest, AResumedGardenSavesItsUpdatesWhole)
{
    Start();
    window->StartGarden(320, 240, 1);
    PassMinutes(2);
    window->HandleCommand(kCmdClose);
    ASSERT_TRUE(window->HasClosed());
    window.reset();

    Start();
    ASSERT_EQ(window->Canvas().canvasExists, 1);
    const std::string resumed = DefaultQob();
    PassMinutes(1);
    EXPECT_FALSE(DefaultQob() == resumed);
    EXPECT_TRUE(SameCanvasFile(DefaultQob(), WholeSave()));
    // Closing right after writes the same canvas again, whole.
    window->HandleCommand(kCmdClose);
    EXPECT_TRUE(SameCanvasFile(DefaultQob(), WholeSave()));
}

// Anything that makes the planes anew (here a new canvas of another size) is saved whole at the
// next update, not patched from the old canvas's bands.
TEST_F(GardenAutosaveTest, ANewCanvasIsNotPatchedFromTheOldOnesBands)
{
    Start();
    window->StartGarden(320, 240, 1);
    PassMinutes(1);
    window->Canvas().CreateCanvas(window.get(), 320, 240, 0x102030, 0, MImage(), 1);
    window->CurrentTree().status = 1;
    window->Canvas().SetTreeCount(1);
    PassMinutes(1);
    EXPECT_TRUE(SameCanvasFile(DefaultQob(), WholeSave()));
}

// The update's save comes before the wallpaper: a desktop that refuses the wallpaper keeps its
// message on the screen until someone answers, and the grown garden must be on the disk by then.
TEST_F(GardenAutosaveTest, TheUpdateIsOnTheDiskBeforeTheWallpaperIsSet)
{
    Start();
    window->StartGarden(320, 240, 1);
    PassMinutes(1);
    const std::string before = DefaultQob();
    std::string whileSetting;
    platform.wallpaper.whileSetting = [&] { whileSetting = DefaultQob(); };
    platform.wallpaper.status = WallpaperStatus::Failed;
    platform.wallpaper.setPaths.clear();
    PassMinutes(1);
    ASSERT_EQ(platform.wallpaper.setPaths.size(), 1u);
    EXPECT_FALSE(whileSetting == before);
    EXPECT_TRUE(SameCanvasFile(whileSetting, WholeSave()));
    EXPECT_EQ(platform.messages.size(), 1u) << "the refused wallpaper is reported";
}

// A save that cannot be made (here the name is taken by a folder) is reported on the first
// update only; once saves succeed again, the next failure is reported again. The folder is left
// as it was.
TEST_F(GardenAutosaveTest, AFailingSaveIsReportedOncePerRunOfFailures)
{
    Start();
    window->StartGarden(160, 120, 1);
    std::filesystem::remove(tempDir / "default.qob");  // the new garden was written at once
    std::filesystem::create_directories(tempDir / "default.qob" / "kept");
    PassMinutes(3);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.rfind("ファイルの書き込みに失敗しました。SaveKi2", 0), 0u)
        << platform.messages[0].text;
    EXPECT_TRUE(std::filesystem::exists(tempDir / "default.qob" / "kept"));

    std::filesystem::remove_all(tempDir / "default.qob");
    PassMinutes(1);
    EXPECT_TRUE(SameCanvasFile(DefaultQob(), WholeSave()));
    EXPECT_EQ(platform.messages.size(), 1u);

    std::filesystem::remove(tempDir / "default.qob");
    std::filesystem::create_directories(tempDir / "default.qob" / "kept");
    PassMinutes(2);
    EXPECT_EQ(platform.messages.size(), 2u);
    // Closing always says so: the garden is about to be left unsaved.
    window->HandleCommand(kCmdClose);
    EXPECT_EQ(platform.messages.size(), 3u);
}

}  // namespace
