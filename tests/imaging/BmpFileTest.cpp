/*
 * Tests BMP detection, writing and loading against a TestPlatform that records the messages shown.
 * IsBmpFile decides from the name's ending, in any letter case, and the first two bytes; WriteBmp
 * builds its own headers from the image size and writes padded 24-bit rows, LoadBmp reads them
 * back and returns the byte count past the file header or a negative code, and OpenBmp wraps
 * loading with one message per failure. Hand-built files probe larger info headers and top-down
 * rows, and prepared malformed files each map to their error constant.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/BmpFile.h"
#include "support/TestPlatform.h"

namespace {

// Prepared broken files live under the test data folder whose path the build supplies.
const std::string kMalformed = std::string(SYLVOSEER_TEST_DATA) + "/bmp/malformed/";

// A 14 + 40 byte header followed by `pixels`, as a 24-bit file with the given info header values.
std::string BmpBytes(std::int32_t width, std::int32_t height, std::uint32_t infoSize,
                     const std::string& pixels)
{
    // 0x4D42 stored little-endian is the bytes 'B', 'M'; the size field always counts a 54-byte
    // header, while the pixel offset follows infoSize.
    BmpFileHeader file{0x4D42, static_cast<std::uint32_t>(54 + pixels.size()), 0, 0, 14 + infoSize};
    BmpInfoHeader info;
    info.biSize = infoSize;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // The structs are copied as raw bytes, so only sizeof info bytes of info header are written;
    // for a larger infoSize the caller puts the remaining header bytes at the start of pixels.
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    return bytes + pixels;
}

// Distinct bytes everywhere, row fill included, so any shift or reordering shows.
MImage NumberedImage(std::int32_t width, std::int32_t height)
{
    MImage image;
    image.SetSize(width, height);
    for (std::int32_t i = 0; i < image.pixels.length; ++i) {
        // Since 7 is odd, i * 7 + 1 gives a different byte for each i from 0 to 255, so the images
        // here, at most 48 bytes, hold no byte twice.
        image.pixels.data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return image;
}

}  // namespace

class BmpFileTest : public TestPlatform {};

struct NameCase {
    const char* name;
    const char* contents;
    int expected;
};

// Lets gtest show a failing row by its name and contents.
void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << row.name << " starting " << row.contents;
}

class BmpNameTest : public TestPlatform, public ::testing::WithParamInterface<NameCase> {};

TEST_P(BmpNameTest, NeedsBmpEndingAndBmMagic)
{
    const std::string path = TempPath(GetParam().name);
    WriteWholeFile(path, GetParam().contents);
    EXPECT_EQ(IsBmpFile(path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, BmpNameTest,
                         ::testing::Values(NameCase{"a.bmp", "BM rest", 1},
                                           NameCase{"a.BMP", "BM", 1},
                                           NameCase{"mixed.Bmp", "BM", 1},
                                           NameCase{"mixed.bMp", "BM", 1},
                                           NameCase{"a.bmp", "MB", 0}, NameCase{"a.bmp", "B", 0},
                                           NameCase{"a.png", "BM", 0}, NameCase{"abmp", "BM", 0}));

TEST_F(BmpFileTest, IsBmpFileReportsUnopenableFileAndShortPath)
{
    EXPECT_EQ(IsBmpFile(TempPath("missing.bmp")), -1);
    // A three-character path cannot end in the four-character ".bmp", so the answer is 0 rather
    // than the -1 of an unopenable file.
    EXPECT_EQ(IsBmpFile("bmp"), 0);
}

TEST_F(BmpFileTest, WriteThenLoadRoundTripsEveryByte)
{
    const MImage image = NumberedImage(5, 3);
    const std::string path = TempPath("round.bmp");
    ASSERT_EQ(WriteBmp(nullptr, path, image), 0);
    // 102 = 14 + 40 + 48: each row of 5 pixels is 15 bytes padded to 16, times 3 rows.
    EXPECT_EQ(ReadWholeFile(path).size(), 102u);

    MImage loaded;
    // LoadBmp counts what follows the 14-byte file header: 40 + 48 = 88.
    EXPECT_EQ(LoadBmp(loaded, path), 88);
    EXPECT_EQ(loaded.width, 5);
    EXPECT_EQ(loaded.height, 3);
    EXPECT_EQ(loaded.stride, 16);
    EXPECT_EQ(loaded.path, path);
    ASSERT_EQ(loaded.pixels.length, 48);
    EXPECT_EQ(std::memcmp(loaded.pixels.begin(), image.pixels.begin(), 48), 0);
    EXPECT_EQ(loaded.info.header.biSizeImage, 48u);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BmpFileTest, WriteIgnoresStoredHeaders)
{
    MImage image = NumberedImage(2, 2);
    // The stored headers are made wrong below; WriteBmp must take width and sizes from the image
    // itself.
    image.FillBmpHeaders();
    image.info.header.biWidth = 999;
    image.fileHeader.fileSize = 1;
    const std::string path = TempPath("headers.bmp");
    ASSERT_EQ(WriteBmp(nullptr, path, image), 0);
    MImage loaded;
    // Each 2-pixel row is 6 bytes padded to 8, so 16 pixel bytes, and the result is the 56 bytes
    // after the file header.
    EXPECT_EQ(LoadBmp(loaded, path), 54 + 16 - 14);
    EXPECT_EQ(loaded.info.header.biWidth, 2);
}

TEST_F(BmpFileTest, WriteFailureShowsMessageAndKeepsOldFile)
{
    // -3 marks a write failure; the message is the fixed text followed by the ENOENT reason line.
    EXPECT_EQ(WriteBmp(nullptr, TempPath("no/such/folder/x.bmp"), NumberedImage(2, 2)), -3);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイル生成に失敗しました。\n保存先のフォルダがありません。");
    EXPECT_EQ(platform.messages[0].caption, "Error");

    // An image whose pixels are shorter than its size says cannot be written; the old file stays.
    const std::string path = TempPath("keep.bmp");
    WriteWholeFile(path, "old");
    MImage broken = NumberedImage(4, 4);
    // Height 40 against pixels for only 4 rows (48 bytes) is refused before anything replaces the
    // target.
    broken.height = 40;
    EXPECT_EQ(WriteBmp(nullptr, path, broken), -3);
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir), {}), 1);  // no temp left
}

TEST_F(BmpFileTest, LargerInfoHeaderStillReadsPixelsFromByte54)
{
    // A 124-byte info header: the reader takes only its first 40 bytes and the pixel block from
    // byte 54, so the picture comes out shifted by the 84 extra header bytes.
    std::string extra(84, '\x11');
    // 16 bytes is one 1 x 4 image: 3 bytes per row padded to 4, four rows.
    std::string pixels(16, '\x22');
    const std::string path = TempPath("v5.bmp");
    WriteWholeFile(path, BmpBytes(1, 4, 124, extra + pixels));
    MImage image;
    EXPECT_GE(LoadBmp(image, path), 0);
    ASSERT_EQ(image.pixels.length, 16);
    // 0x11 comes from the extra header bytes, not from the 0x22 pixels.
    EXPECT_EQ(image.pixels.data[0], 0x11);
}

TEST_F(BmpFileTest, TopDownFileKeepsNegativeHeightAndFileRowOrder)
{
    const std::string path = TempPath("topdown.bmp");
    // The rows are 01 02 03 and 04 05 06, each padded with one zero to 4 bytes; the height of -2
    // marks the top row as coming first.
    WriteWholeFile(path, BmpBytes(1, -2, 40, std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8)));
    MImage image;
    EXPECT_GE(LoadBmp(image, path), 0);
    // The image height is positive while the stored header keeps -2, and rows are not reordered:
    // byte 0 is the file's first row, byte 4 its second.
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.info.header.biHeight, -2);
    EXPECT_EQ(image.pixels.data[0], 1);
    EXPECT_EQ(image.pixels.data[4], 4);
}

TEST_F(BmpFileTest, OpenBmpShowsOneMessagePerFailure)
{
    MImage image;
    // Both failures return -1 but each shows its own message and caption, one message per failure.
    EXPECT_EQ(OpenBmp(nullptr, TempPath("missing.bmp"), image), -1);
    EXPECT_EQ(OpenBmp(nullptr, kMalformed + "zero_width.bmp", image), -1);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, "BMPファイルオープンに失敗しました。");
    EXPECT_EQ(platform.messages[0].caption, "失敗");
    EXPECT_EQ(platform.messages[1].text, "画像サイズは４×４ピクセル以上にしてください。");
    EXPECT_EQ(platform.messages[1].caption, "エラー");

    const std::string path = TempPath("ok.bmp");
    ASSERT_EQ(WriteBmp(nullptr, path, NumberedImage(1, 1)), 0);
    EXPECT_EQ(OpenBmp(nullptr, path, image), 0);
    // Success adds no message, so the count stays at 2.
    EXPECT_EQ(platform.messages.size(), 2u);
}

struct MalformedCase {
    const char* file;
    int expected;
};

void PrintTo(const MalformedCase& row, std::ostream* out)
{
    *out << row.file;
}

class MalformedBmpTest : public TestPlatform,
                         public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedBmpTest, FailsWithItsCode)
{
    MImage image;
    EXPECT_EQ(LoadBmp(image, kMalformed + GetParam().file), GetParam().expected);
    // Nothing near the claimed size was allocated.
    EXPECT_LE(image.pixels.length, 1024);
}

// Several files share a code: zero width, negative width and zero height all give kBmpNoPixels,
// and three files give kBmpPixelsShort.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedBmpTest,
    ::testing::Values(MalformedCase{"huge_size.bmp", kBmpPixelsShort},
                      MalformedCase{"min_height.bmp", kBmpPixelsShort},
                      MalformedCase{"truncated_pixels.bmp", kBmpPixelsShort},
                      MalformedCase{"short_file_header.bmp", kBmpFileHeaderShort},
                      MalformedCase{"short_info_header.bmp", kBmpInfoHeaderShort},
                      MalformedCase{"rle8.bmp", kBmpCompressed},
                      MalformedCase{"palette8.bmp", kBmpNot24Bit},
                      MalformedCase{"zero_width.bmp", kBmpNoPixels},
                      MalformedCase{"negative_width.bmp", kBmpNoPixels},
                      MalformedCase{"zero_height.bmp", kBmpNoPixels},
                      MalformedCase{"not_bm.bmp", kBmpNotBmp},
                      MalformedCase{"does_not_exist.bmp", kBmpCannotOpen}),
    [](const auto& row) {
        // gtest names allow only letters, digits and underscores, so the file name is cut at its
        // first dot.
        std::string name = row.param.file;
        return name.substr(0, name.find('.'));
    });
