#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PictureFile.h"
#include "support/TestPlatform.h"

namespace {

const std::string kPngData = std::string(SYLVOSEER_TEST_DATA) + "/png/";

bool AllOpaque(const MBytes& mask)
{
    return std::all_of(mask.begin(), mask.end(), [](std::uint8_t a) { return a == 255; });
}

MImage GrayImage(std::int32_t width, std::int32_t height)
{
    MImage image;
    image.SetSizeFilled(width, height, 128);
    return image;
}

}  // namespace

class PictureFileTest : public TestPlatform {
protected:
    // A copy of rgba_2x3.png under another name in the temporary folder.
    std::string PngNamed(const std::string& name)
    {
        const std::string path = TempPath(name);
        std::filesystem::copy_file(kPngData + "rgba_2x3.png", path);
        return path;
    }
    std::string BmpNamed(const std::string& name)
    {
        const std::string path = TempPath(name);
        EXPECT_EQ(WriteBmp(nullptr, path, GrayImage(3, 2)), 0);
        return path;
    }
    std::string JpegNamed(const std::string& name)
    {
        const std::string path = TempPath(name);
        EXPECT_EQ(WRITE_JPEG(nullptr, path, GrayImage(4, 5), 80), 0);
        return path;
    }
};

TEST_F(PictureFileTest, ContentDecidesBeforeTheName)
{
    MImage image;
    EXPECT_EQ(OpenPicture(nullptr, PngNamed("really_png.jpg"), image), 0);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(OpenPicture(nullptr, BmpNamed("picture.BMP"), image), 0);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(OpenPicture(nullptr, JpegNamed("photo.jpeg"), image), 0);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.path, TempPath("photo.jpeg"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PictureFileTest, BmpNamedJpgGoesToTheJpegReader)
{
    MImage image;
    const std::string path = TempPath("x.jpg");
    std::filesystem::copy_file(BmpNamed("x.bmp"), path);
    EXPECT_EQ(OpenPicture(nullptr, path, image), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "JPEGファイルオープンに失敗しました。");
}

TEST_F(PictureFileTest, UnsupportedFileShowsThePathAsCaption)
{
    const std::string path = TempPath("notes.txt");
    WriteWholeFile(path, "just text");
    MImage image;
    MBytes mask;
    EXPECT_EQ(OpenPicture(nullptr, path, image), -1);
    EXPECT_EQ(OpenPictureWithMask(nullptr, path, image, mask), -1);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルの読み込みに失敗しました。未対応のファイルです。");
    EXPECT_EQ(platform.messages[0].caption, path);
    EXPECT_EQ(mask.length, 0);
}

TEST_F(PictureFileTest, MaskIsAlphaForPngAndOpaqueOtherwise)
{
    MImage image;
    MBytes mask;
    ASSERT_EQ(OpenPictureWithMask(nullptr, PngNamed("a.png"), image, mask), 0);
    ASSERT_EQ(mask.length, 6);
    EXPECT_EQ(mask.data[0], 44);  // bottom-left pixel's alpha
    ASSERT_EQ(OpenPictureWithMask(nullptr, BmpNamed("b.bmp"), image, mask), 0);
    EXPECT_EQ(mask.length, 6);
    EXPECT_TRUE(AllOpaque(mask));
    ASSERT_EQ(OpenPictureWithMask(nullptr, JpegNamed("c.jpg"), image, mask), 0);
    EXPECT_EQ(mask.length, 20);
    EXPECT_TRUE(AllOpaque(mask));
}

TEST_F(PictureFileTest, FailedOpenLeavesNoMaskSizedByABadHeader)
{
    MImage image;
    MBytes mask;
    mask.AllocateFilled(4, 255);
    const std::string path = TempPath("huge.bmp");
    std::filesystem::copy_file(std::string(SYLVOSEER_TEST_DATA) + "/bmp/malformed/huge_size.bmp",
                               path);
    EXPECT_EQ(OpenPictureWithMask(nullptr, path, image, mask), -1);
    EXPECT_EQ(mask.length, 0);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(PictureFileTest, ChoosePictureAsksWithTheTitleAndFilters)
{
    MImage image;
    image.path = "old.bmp";
    std::string folder = "/start";
    EXPECT_EQ(ChoosePicture(nullptr, image, "背景画像を開く", folder), -1);
    ASSERT_EQ(platform.openRequests.size(), 1u);
    const FileDialogRequest& request = platform.openRequests[0];
    EXPECT_EQ(request.title, "背景画像を開く");
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, "IMG (*.JPG, *.BMP)");
    EXPECT_EQ(request.filters[0].patterns, "*.jpg;*.bmp");
    EXPECT_EQ(request.filters[1].description, "JPEG (*.JPG)");
    EXPECT_EQ(request.filters[1].patterns, "*.jpg");
    EXPECT_EQ(request.filters[2].description, "Bitmap (*.BMP)");
    EXPECT_EQ(request.filters[2].patterns, "*.BMP");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialName, "old.bmp");
    EXPECT_EQ(request.initialFolder, "/start");
    EXPECT_TRUE(request.options & kHideReadOnly);
    EXPECT_EQ(folder, "/start");
}

TEST_F(PictureFileTest, ChoosePictureOpensTheChoiceAndRemembersItsFolder)
{
    const std::string good = BmpNamed("good.bmp");
    const std::string bad = TempPath("bad.txt");
    WriteWholeFile(bad, "no");
    platform.openAnswers.push_back({true, bad, 1});
    platform.openAnswers.push_back({true, good, 1});
    MImage image;
    std::string folder = "/start";

    EXPECT_EQ(ChoosePicture(nullptr, image, "t", folder), 0);  // opened nothing: message only
    EXPECT_EQ(folder, "/start");
    EXPECT_EQ(platform.messages.size(), 1u);

    EXPECT_EQ(ChoosePicture(nullptr, image, "t", folder), 0);
    EXPECT_EQ(image.path, good);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(folder, tempDir.string());
}
