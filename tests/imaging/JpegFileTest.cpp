/*
 * Tests the JPEG writer and readers, with libjpeg used directly as an independent writer of gray
 * and CMYK files and as a reader of written headers. The return codes differ by function.
 * WRITE_JPEG and OpenJpeg give 0 on success and -1 on failure, while ReadJpeg and WriteJpegStream
 * give 1 on success and ReadJpeg gives 0 on failure. A failure must leave the target image or
 * existing file untouched, and messages shown are recorded by the TestPlatform fixture.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "imaging/JpegFile.h"
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <filesystem>
#include <vector>

#include "imaging/FileHandle.h"
#include "support/TestPlatform.h"

namespace {

// Folder of malformed JPEG files; each file in it becomes one MalformedJpegTest case, and the
// trailing slash lets a file name be appended directly.
const std::string kMalformed = std::string(SYLVOSEER_TEST_DATA) + "/jpeg/malformed/";

// A smooth picture (JPEG keeps it close): blue, green and red follow x, y and x + y.
MImage GradientImage(std::int32_t width, std::int32_t height)
{
    // SetSizeFilled zeroes every byte first; at 24 by 16 the largest channel values are 132, 120
    // and 156, so none wraps.
    MImage image;
    image.SetSizeFilled(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.pixels.begin() + image.PixelOffset(x, y);
            pixel[0] = static_cast<std::uint8_t>(40 + 4 * x);
            pixel[1] = static_cast<std::uint8_t>(60 + 4 * y);
            pixel[2] = static_cast<std::uint8_t>(80 + 2 * (x + y));
        }
    }
    return image;
}

// Writes a one-colour JPEG of `components` samples per pixel (1 gray, 4 CMYK) with libjpeg,
// as other programs produce them. CMYK gets libjpeg's Adobe marker, like editors' files.
void WriteFlatJpeg(const std::string& path, int components, const std::vector<JSAMPLE>& sample)
{
    // The handle is declared before the libjpeg object, so it is still alive when
    // jpeg_finish_compress writes the last bytes into it.
    FileHandle out = OpenStream(path, "wb");
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = components;
    // The input colour space must be set before jpeg_set_defaults, which derives the stored colour
    // space from it.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    // One row repeats the sample for all 16 pixels, e.g. 64 bytes for a four-sample CMYK pixel,
    // and that same row is written as each of the 8 scanlines.
    for (int x = 0; x < 16; ++x) {
        row.insert(row.end(), sample.begin(), sample.end());
    }
    JSAMPROW rowPointer = row.data();
    for (int y = 0; y < 8; ++y) {
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

struct JpegFacts {
    bool progressive = false;
    int firstLuminanceQuant = 0;
};

// Reads the header only; libjpeg has the scan mode and the quantisation tables once
// jpeg_read_header returns, and quantval[0] is the first entry of table 0.
JpegFacts ReadFacts(const std::string& path)
{
    FileHandle in = OpenStream(path, "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in.get());
    jpeg_read_header(&info, TRUE);
    JpegFacts facts{info.progressive_mode != 0, info.quant_tbl_ptrs[0]->quantval[0]};
    jpeg_destroy_decompress(&info);
    return facts;
}

}  // namespace

struct NameCase {
    const char* path;
    int expected;
};

// Lets gtest name a failing case by its path instead of dumping the struct's bytes.
void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << row.path;
}

class JpegNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(JpegNameTest, MatchesEachOfTheLastFourCharacters)
{
    EXPECT_EQ(IsJpegName(GetParam().path), GetParam().expected);
}

// Each of the last four characters is checked against what .jpg or jpeg has at that place, in
// either case, so a.peg matches too, while jpg, having three characters, and a.jpg.txt do not.
INSTANTIATE_TEST_SUITE_P(Names, JpegNameTest,
                         ::testing::Values(NameCase{"a.jpg", 1}, NameCase{"a.JPG", 1},
                                           NameCase{"a.jpeg", 1}, NameCase{"a.JPEG", 1},
                                           NameCase{"a.Jpg", 1}, NameCase{"a.peg", 1},
                                           NameCase{"jpeg", 1}, NameCase{"a.png", 0},
                                           NameCase{"a.jpg.txt", 0}, NameCase{"jpg", 0},
                                           NameCase{"", 0}));

class JpegFileTest : public TestPlatform {};

TEST_F(JpegFileTest, ProgressiveWriteReadsBackClose)
{
    const MImage image = GradientImage(24, 16);
    const std::string path = TempPath("out.jpg");
    // The file must come out progressive, unlike the Sequential stream written in the next test.
    ASSERT_EQ(WRITE_JPEG(nullptr, path, image, 80), 0);
    const JpegFacts facts = ReadFacts(path);
    EXPECT_TRUE(facts.progressive);
    // Quality 80 scales the standard luminance table by 40 %: its first entry 16 becomes 6.
    EXPECT_EQ(facts.firstLuminanceQuant, 6);

    MImage loaded;
    // A preset path checks that ReadJpeg leaves path alone; OpenJpeg, in contrast, stores the
    // file's path.
    loaded.path = "kept";
    ASSERT_EQ(ReadJpeg(path, loaded), 1);
    ASSERT_EQ(loaded.width, 24);
    ASSERT_EQ(loaded.height, 16);
    EXPECT_EQ(loaded.path, "kept");
    EXPECT_EQ(loaded.info.header.biWidth, 24);
    // Largest difference of any channel of any pixel; lossy coding of this smooth gradient must
    // stay within 12 levels.
    int worst = 0;
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 24; ++x) {
            for (int c = 0; c < 3; ++c) {
                const auto at = image.PixelOffset(x, y) + c;
                worst = std::max(worst, std::abs(loaded.pixels.data[at] - image.pixels.data[at]));
            }
        }
    }
    EXPECT_LE(worst, 12);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(JpegFileTest, SequentialStreamIsNotProgressive)
{
    const std::string path = TempPath("plain.jpg");
    {
        FileHandle out = OpenStream(path, "wb");
        ASSERT_EQ(WriteJpegStream(out.get(), GradientImage(8, 8), 50, JpegScan::Sequential), 1);
    }
    EXPECT_FALSE(ReadFacts(path).progressive);
}

struct ColourCase {
    const char* name;
    int components;
    std::vector<JSAMPLE> sample;
    std::uint8_t blue, green, red;
};

void PrintTo(const ColourCase& row, std::ostream* out)
{
    *out << row.name;
}

class JpegColourTest : public TestPlatform, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(JpegColourTest, LoadsAsColour)
{
    const std::string path = TempPath("in.jpg");
    WriteFlatJpeg(path, GetParam().components, GetParam().sample);
    MImage image;
    // OpenJpeg returns 0 on success and stores the path in the image.
    ASSERT_EQ(OpenJpeg(nullptr, path, image), 0);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    EXPECT_EQ(image.path, path);
    // The picture is one flat colour, so any pixel serves; 3 levels allow for JPEG rounding and
    // the CMYK conversion.
    const std::uint8_t* pixel = image.pixels.begin() + image.PixelOffset(5, 3);
    EXPECT_NEAR(pixel[0], GetParam().blue, 3);
    EXPECT_NEAR(pixel[1], GetParam().green, 3);
    EXPECT_NEAR(pixel[2], GetParam().red, 3);
}

// Adobe CMYK files store inverted inks: pure red (no cyan, full magenta and yellow, no black)
// is stored as 255, 0, 0, 255.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegColourTest,
    ::testing::Values(ColourCase{"gray", 1, {120}, 120, 120, 120},
                      ColourCase{"cmyk_red", 4, {255, 0, 0, 255}, 0, 0, 255},
                      ColourCase{"cmyk_gray", 4, {255, 255, 255, 128}, 128, 128, 128}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(JpegFileTest, WriteFailuresShowTheirMessagesAndKeepTheOldFile)
{
    EXPECT_EQ(WRITE_JPEG(nullptr, TempPath("missing/out.jpg"), GradientImage(4, 4), 80), -1);
    const std::string path = TempPath("keep.jpg");
    WriteWholeFile(path, "old");
    // An empty image cannot be written, yet the existing file must still hold old afterwards.
    EXPECT_EQ(WRITE_JPEG(nullptr, path, MImage{}, 80), -1);
    EXPECT_EQ(ReadWholeFile(path), "old");
    // One message per failed call, in call order; only the second message's caption is checked.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルオープンに失敗しました。WRITE_JPEG\n保存先のフォルダがありません。");
    EXPECT_EQ(platform.messages[1].text, "JPEGファイル作成に失敗しました。WRITE_JPEG");
    EXPECT_EQ(platform.messages[1].caption, "失敗");
}

TEST_F(JpegFileTest, OpenJpegShowsItsMessageOnFailure)
{
    MImage image;
    EXPECT_EQ(OpenJpeg(nullptr, TempPath("missing.jpg"), image), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "JPEGファイルオープンに失敗しました。");
    EXPECT_EQ(platform.messages[0].caption, "失敗");
    EXPECT_TRUE(image.path.empty());
}

class MalformedJpegTest : public TestPlatform, public ::testing::WithParamInterface<std::string> {};

TEST_P(MalformedJpegTest, FailsCleanlyAndLeavesTheImage)
{
    MImage image;
    // A 1 by 1 image filled with 7 marks the target: a refused file must leave its width and first
    // byte as they were.
    image.SetSizeFilled(1, 1, 7);
    EXPECT_EQ(ReadJpeg(kMalformed + GetParam(), image), 0);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.pixels.data[0], 7);
}

// A memory stream's length is known too: a header promising more pixels than the bytes can code
// is refused as it is from a file.
TEST_P(MalformedJpegTest, FailsTheSameFromAMemoryStream)
{
    std::string bytes = ReadWholeFile(kMalformed + GetParam());
    ASSERT_FALSE(bytes.empty());
    // fmemopen reads straight from bytes, which is declared first and so outlives the stream.
    const FileHandle memory(fmemopen(bytes.data(), bytes.size(), "rb"));
    ASSERT_TRUE(memory);
    MImage image;
    image.SetSizeFilled(1, 1, 7);
    EXPECT_EQ(ReadJpegStream(memory.get(), image), 0);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.pixels.data[0], 7);
}

std::vector<std::string> MalformedFiles()
{
    std::vector<std::string> names;
    // directory_iterator gives no fixed order, so sorting keeps the cases and their names stable
    // between runs.
    for (const auto& entry : std::filesystem::directory_iterator(kMalformed)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Case names drop the last four characters, taken to be a dot and extension, since gtest names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, MalformedJpegTest, ::testing::ValuesIn(MalformedFiles()),
                         [](const auto& row) { return row.param.substr(0, row.param.size() - 4); });
