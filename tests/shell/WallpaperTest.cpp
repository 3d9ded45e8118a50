// Exporting the wallpaper file and installing it, reading the current wallpaper back, and the
// single message of a run in which the wallpaper cannot be set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

#include "imaging/BmpFile.h"
#include "shell/Wallpaper.h"
#include "support/TestPlatform.h"

// SetUp changes into the temporary folder so the relative name "default.bmp" is written there, and
// fills a 5×3 picture with the value 0x40.
class WallpaperTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        ASSERT_EQ(::chdir(tempDir.c_str()), 0);
        picture.SetSizeFilled(5, 3, 0x40);
    }

    MImage picture;
};

TEST_F(WallpaperTest, ExportWritesTheBmpInTheCurrentFolderAndInstallsItByFullPath)
{
    // The BMP is written relative to the current folder but handed to the desktop as the absolute
    // TempPath; reading it back gives the 5×3 size.
    EXPECT_EQ(ExportWallpaper(nullptr, picture, "default.bmp"), 0);
    EXPECT_EQ(platform.wallpaper.setPaths, std::vector<std::string>{TempPath("default.bmp")});
    MImage written;
    ASSERT_GE(LoadBmp(written, TempPath("default.bmp")), 0);
    EXPECT_EQ(written.width, 5);
    EXPECT_EQ(written.height, 3);
    EXPECT_TRUE(platform.messages.empty());
}

// A canvas made for a screen at 200 % is written with every pixel doubled.
TEST_F(WallpaperTest, AZoomedCanvasIsWrittenInBlocksOfPixels)
{
    // With zoom 2 the changed pixel at (4, 0) becomes the 2×2 block (8..9, 0..1) of the 10×6
    // output, while its neighbours (7, 0) and (8, 2) keep the fill.
    picture.pixels.begin()[picture.PixelOffset(4, 0)] = 0x99;
    EXPECT_EQ(ExportWallpaper(nullptr, picture, "default.bmp", 2), 0);
    MImage written;
    ASSERT_GE(LoadBmp(written, TempPath("default.bmp")), 0);
    ASSERT_EQ(written.width, 10);
    ASSERT_EQ(written.height, 6);
    for (const auto& [x, y] : {std::pair{8, 0}, {9, 0}, {8, 1}, {9, 1}}) {
        EXPECT_EQ(written.pixels.begin()[written.PixelOffset(x, y)], 0x99) << x << ", " << y;
    }
    EXPECT_EQ(written.pixels.begin()[written.PixelOffset(7, 0)], 0x40);
    EXPECT_EQ(written.pixels.begin()[written.PixelOffset(8, 2)], 0x40);
}

TEST_F(WallpaperTest, FailureIsShownOnceARunWithTheDesktopsReason)
{
    // The failure message appears once per run. The first failing SetWallpaper shows it with the
    // desktop's reason and the picture's path. Later failures, through ExportWallpaper (which
    // still returns 0) and SetWallpaper, stay silent, yet each still tries to set the path, three
    // tries in all.
    platform.wallpaper.status = WallpaperStatus::NoDesktop;
    platform.wallpaper.failureReason = "gsettings: No such schema “org.gnome.desktop.background”";
    EXPECT_EQ(SetWallpaper("default.bmp"), -1);
    EXPECT_EQ(ExportWallpaper(nullptr, picture, "default.bmp"), 0);
    platform.wallpaper.status = WallpaperStatus::Failed;
    EXPECT_EQ(SetWallpaper("default.bmp"), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "壁紙を設定できませんでした。\n"
              "gsettings: No such schema “org.gnome.desktop.background”");
    EXPECT_EQ(platform.messages[0].caption, "エラー");
    EXPECT_EQ(platform.messages[0].file, TempPath("default.bmp"));  // where the picture is
    EXPECT_EQ(platform.wallpaper.setPaths.size(), 3u);
    EXPECT_EQ(UnsetWallpaperPicture(), TempPath("default.bmp"));  // the status the window keeps
    platform.wallpaper.status = WallpaperStatus::Set;
    // A successful set clears the path that UnsetWallpaperPicture reports.
    EXPECT_EQ(SetWallpaper("default.bmp"), 0);
    EXPECT_EQ(UnsetWallpaperPicture(), "");
}

TEST_F(WallpaperTest, ReadsTheCurrentPictureWithItsPath)
{
    ASSERT_EQ(WriteBmp(nullptr, TempPath("current.bmp"), picture), 0);
    // The platform reports the current wallpaper path; ReadWallpaperPicture loads that file and
    // stores the path in the image.
    platform.wallpaper.currentPath = TempPath("current.bmp");
    MImage read;
    EXPECT_EQ(ReadWallpaperPicture(nullptr, read), 0);
    EXPECT_EQ(read.width, 5);
    EXPECT_EQ(read.path, TempPath("current.bmp"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(WallpaperTest, NoFileOrAnUnreadableOne)
{
    MImage read;
    // With no path reported the result is -1 and a message. A reported path with no file behind it
    // gives -2, a second message, and an image whose path is cleared.
    EXPECT_EQ(ReadWallpaperPicture(nullptr, read), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(
        platform.messages[0].text,
        "現在の壁紙を読み込めませんでした。\nこのデスクトップは壁紙の画像を知らせていません。");

    platform.wallpaper.currentPath = TempPath("gone.png");
    EXPECT_EQ(ReadWallpaperPicture(nullptr, read), -2);
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(read.path, "");
}
