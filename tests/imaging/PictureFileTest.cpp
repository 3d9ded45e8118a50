/*
 * Tests for opening pictures from files and dialogs. They cover OpenPicture, OpenPictureWithMask,
 * ChoosePicture, ReadPictureSize and PictureSizeAllowed. The fixture writes each picture into the
 * temporary folder under a name chosen by the test, so a file's name and its content can disagree.
 * TestPlatform records every message shown and every open-dialog request, and it answers dialogs
 * from a queue the test fills. The tests check results, which message is shown and with what
 * caption, how masks are sized, and the size limits read from each kind of header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureSizeLimit.h"
#include "imaging/PngFile.h"
#include "support/NamedPipe.h"
#include "support/TestPlatform.h"

namespace {

// The trailing slash lets a file name be appended directly.
const std::string kPngData = std::string(SYLVOSEER_TEST_DATA) + "/png/";

// all_of is true for an empty mask too, so callers pair this with a check on the mask's length.
bool AllOpaque(const MBytes& mask)
{
    return std::all_of(mask.begin(), mask.end(), [](std::uint8_t a) { return a == 255; });
}

// Only the width and height matter to the tests; the fill value 128 just gives the writers a
// picture to encode.
MImage GrayImage(std::int32_t width, std::int32_t height)
{
    MImage image;
    image.SetSizeFilled(width, height, 128);
    return image;
}

}  // namespace

// TestPlatform supplies TempPath, tempDir and the recorded platform.messages, openRequests and
// openAnswers.
class PictureFileTest : public TestPlatform {
protected:
    // A copy of rgba_2x3.png under another name in the temporary folder.
    std::string PngNamed(const std::string& name)
    {
        const std::string path = TempPath(name);
        // copy_file with default options throws if the destination exists, so each name may be
        // used only once per test.
        std::filesystem::copy_file(kPngData + "rgba_2x3.png", path);
        return path;
    }
    std::string BmpNamed(const std::string& name)
    {
        const std::string path = TempPath(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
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

// The three pictures are 2, 3 and 4 pixels wide, so the width shows which file was read. A PNG
// under a .jpg name still opens as a PNG.
TEST_F(PictureFileTest, ContentDecidesBeforeTheName)
{
    MImage image;
    EXPECT_EQ(OpenPicture(nullptr, PngNamed("really_png.jpg"), image), 0);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(OpenPicture(nullptr, BmpNamed("picture.BMP"), image), 0);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(OpenPicture(nullptr, JpegNamed("photo.jpeg"), image), 0);
    EXPECT_EQ(image.width, 4);
    // The opened path is stored in the image; the same MImage is reused, so this is the last
    // file's path.
    EXPECT_EQ(image.path, TempPath("photo.jpeg"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PictureFileTest, BmpNamedJpgGoesToTheJpegReader)
{
    MImage image;
    const std::string path = TempPath("x.jpg");
    std::filesystem::copy_file(BmpNamed("x.bmp"), path);
    // A BMP under a .jpg name is handed to the JPEG reader and fails with that reader's message,
    // not the unsupported-file one.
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
    // Each opener shows one message. The first one's caption is the path rather than a fixed
    // title.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルの読み込みに失敗しました。未対応のファイルです。");
    EXPECT_EQ(platform.messages[0].caption, path);
    EXPECT_EQ(mask.length, 0);
}

TEST_F(PictureFileTest, NamedPipeIsRefusedWithoutReadingFromIt)
{
    // A picture path that names a pipe must not leave the program waiting for a writer: it is
    // refused with its reader's message, whatever its name says, and nothing is taken from it.
    const std::string bytes(20000, 'x');
    // One name per reader's extension; the pipe holds 20000 bytes waiting for a reader.
    for (const char* name : {"pipe.png", "pipe.bmp", "pipe.jpg"}) {
        NamedPipe pipe(TempPath(name), bytes);
        MImage image;
        MBytes mask;
        EXPECT_EQ(OpenPicture(nullptr, TempPath(name), image), -1) << name;
        EXPECT_EQ(OpenPictureWithMask(nullptr, TempPath(name), image, mask), -1) << name;
        EXPECT_EQ(mask.length, 0) << name;
        // Waiting() still returning every byte shows no opener read from the pipe.
        EXPECT_EQ(pipe.Waiting(), bytes) << name;
    }
    // 3 names × 2 openers, one message each.
    EXPECT_EQ(platform.messages.size(), 6u);
}

TEST_F(PictureFileTest, MaskIsAlphaForPngAndOpaqueOtherwise)
{
    MImage image;
    MBytes mask;
    ASSERT_EQ(OpenPictureWithMask(nullptr, PngNamed("a.png"), image, mask), 0);
    // The mask holds one byte per pixel: 2×3 = 6 here, 3×2 = 6 for the BMP and 4×5 = 20 for the
    // JPEG.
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
    // The mask is filled beforehand so the test shows a failed open empties it, rather than merely
    // leaving it unset.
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
    // No answer is queued, so the dialog yields nothing; ChoosePicture returns -1 and leaves the
    // folder as it was.
    EXPECT_EQ(ChoosePicture(nullptr, image, "背景画像を開く", folder), -1);
    ASSERT_EQ(platform.openRequests.size(), 1u);
    const FileDialogRequest& request = platform.openRequests[0];
    EXPECT_EQ(request.title, "背景画像を開く");
    // Every kind the readers take, in both spellings: PNG too.
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(request.filters[0].description, "IMG (*.JPG, *.BMP, *.PNG)");
    EXPECT_EQ(request.filters[0].patterns, "*.jpg;*.jpeg;*.bmp;*.png;*.JPG;*.JPEG;*.BMP;*.PNG");
    EXPECT_EQ(request.filters[1].description, "JPEG (*.JPG)");
    EXPECT_EQ(request.filters[1].patterns, "*.jpg;*.jpeg;*.JPG;*.JPEG");
    EXPECT_EQ(request.filters[2].description, "Bitmap (*.BMP)");
    EXPECT_EQ(request.filters[2].patterns, "*.bmp;*.BMP");
    EXPECT_EQ(request.filters[3].description, "PNG (*.PNG)");
    EXPECT_EQ(request.filters[3].patterns, "*.png;*.PNG");
    EXPECT_EQ(request.defaultFolder, DefaultFolder::Pictures);
    EXPECT_EQ(request.filterIndex, 1);
    // The dialog starts at the image's current path as its file name.
    EXPECT_EQ(request.initialName, "old.bmp");
    EXPECT_EQ(request.initialFolder, "/start");
    EXPECT_TRUE(request.options & kHideReadOnly);
    EXPECT_EQ(folder, "/start");
}

// A picture beyond the size limit, made here from a small one with a larger header: both openers
// refuse it before any pixel is read.
TEST_F(PictureFileTest, PictureBeyondTheSizeLimitIsRefusedByItsHeader)
{
    struct Case {
        const char* name;
        std::int32_t width, height;
    };
    // Each call gets a pre-filled mask so that its emptying on refusal can be checked.
    const auto withMask = [](const std::string& path, MImage& image) {
        MBytes mask;
        mask.AllocateFilled(4, 255);
        const int result = OpenPictureWithMask(nullptr, path, image, mask);
        EXPECT_EQ(mask.length, 0);
        return result;
    };
    const auto plain = [](const std::string& path, MImage& image) {
        return OpenPicture(nullptr, path, image);
    };
    MImage small;
    small.SetSizeFilled(4, 4, 0);
    small.FillBmpHeaders();
    // 16385 is one past the width limit. 16000 × 16001 = 256,016,000 pixels is over the 16384 ×
    // 15625 = 256,000,000 allowed, though each side is within limits.
    for (const Case& c : {Case{"wide.bmp", 16385, 4}, Case{"many.bmp", 16000, 16001},
                          Case{"wide.png", 16385, 4}, Case{"many.png", 16000, 16001}}) {
        const std::string path = TempPath(c.name);
        std::string bytes;
        if (std::filesystem::path(path).extension() == ".bmp") {
            ASSERT_EQ(WriteBmp(nullptr, path, small), 0);
            bytes = ReadWholeFile(path);
            // The BMP file header is 14 bytes and the info header starts with its 4-byte size, so
            // width sits at 18 and height at 22.
            std::memcpy(&bytes[18], &c.width, 4);  // the info header's width and height
            std::memcpy(&bytes[22], &c.height, 4);
        } else {
            ASSERT_EQ(WRITE_PNG(nullptr, path, small), 0);
            bytes = ReadWholeFile(path);
            // After the 8-byte signature, the 4-byte length and "IHDR", width starts at 16 and
            // height at 20. For example, 16385 is written as 00 00 40 01.
            for (int i = 0; i < 4; ++i) {  // IHDR's width and height, most significant first
                bytes[16 + i] = static_cast<char>(c.width >> (24 - 8 * i));
                bytes[20 + i] = static_cast<char>(c.height >> (24 - 8 * i));
            }
        }
        WriteWholeFile(path, bytes);
        for (const auto& open : {std::function<int(const std::string&, MImage&)>(plain),
                                 std::function<int(const std::string&, MImage&)>(withMask)}) {
            // Cleared per opener so that each one's single message is counted alone.
            platform.messages.clear();
            MImage image;
            EXPECT_EQ(open(path, image), -1) << c.name;
            ASSERT_EQ(platform.messages.size(), 1u) << c.name;
            EXPECT_EQ(platform.messages[0].text, kPictureTooLargeMessage) << c.name;
            EXPECT_EQ(platform.messages[0].caption, "エラー");
            // A refused picture leaves the image empty, since the header is checked before any
            // pixel is read.
            EXPECT_EQ(image.width, 0);
        }
    }
}

TEST_F(PictureFileTest, PictureSizeFromEachKindOfHeader)
{
    MImage picture;
    picture.SetSizeFilled(7, 5, 0);
    picture.FillBmpHeaders();
    for (const char* name : {"p.bmp", "p.png", "p.jpg"}) {
        const std::string path = TempPath(name);
        const std::string kind = std::filesystem::path(name).extension().string();
        // The writer is chosen by extension so that each header kind is produced from the same 7×5
        // picture.
        const int written = kind == ".bmp"   ? WriteBmp(nullptr, path, picture)
                            : kind == ".png" ? WRITE_PNG(nullptr, path, picture)
                                             : WRITE_JPEG(nullptr, path, picture, 90);
        ASSERT_EQ(written, 0) << name;
        const std::optional<PictureSize> size = ReadPictureSize(path);
        ASSERT_TRUE(size.has_value()) << name;
        EXPECT_EQ(size->width, 7) << name;
        EXPECT_EQ(size->height, 5) << name;
    }
    // Both the width (16384) and the pixel count (256,000,000) are capped: 16384 × 15626 =
    // 256,016,384 is refused, while 15625 rows fit exactly.
    EXPECT_FALSE(PictureSizeAllowed({16385, 1}));
    EXPECT_FALSE(PictureSizeAllowed({16384, 15626}));
    EXPECT_TRUE(PictureSizeAllowed({16384, 15625}));
}

TEST_F(PictureFileTest, ChoosePictureOpensTheChoiceAndRemembersItsFolder)
{
    const std::string good = BmpNamed("good.bmp");
    const std::string bad = TempPath("bad.txt");
    WriteWholeFile(bad, "no");
    // Answers are consumed in order, one per ChoosePicture call: first the unreadable file, then
    // the BMP.
    platform.openAnswers.push_back({true, bad, 1});
    platform.openAnswers.push_back({true, good, 1});
    MImage image;
    std::string folder = "/start";

    // A chosen file that fails to open still returns 0; it only shows a message and leaves the
    // folder unchanged.
    EXPECT_EQ(ChoosePicture(nullptr, image, "t", folder), 0);  // opened nothing: message only
    EXPECT_EQ(folder, "/start");
    EXPECT_EQ(platform.messages.size(), 1u);

    EXPECT_EQ(ChoosePicture(nullptr, image, "t", folder), 0);
    EXPECT_EQ(image.path, good);
    EXPECT_EQ(image.width, 3);
    // After a successful open, the folder becomes the one holding the chosen file.
    EXPECT_EQ(folder, tempDir.string());
}
