/*
 * Exercises the PNG reader and writer against small sample files, streams written by the tests and
 * three corpora of odd or damaged files. Readers fill an MImage whose rows are stored bottom row
 * first with blue, green, red byte order and zero row fill, plus a separate one-byte-per-pixel
 * alpha mask stored in the same row order. Failures come back as codes such as kPngDamaged or -1,
 * and openers also record a message in the fixture's `platform.messages`. ReadPngStream consumes
 * exactly one PNG, so several can be read in turn from one stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "imaging/FileHandle.h"
#include "imaging/PngFile.h"
#include "support/TestPlatform.h"

namespace {

// Folder of the sample files; each test appends a name relative to it, including subfolders such
// as "malformed/".
const std::string kPngData = std::string(SYLVOSEER_TEST_DATA) + "/png/";

// Distinct colours everywhere, row fill included.
MImage NumberedImage(std::int32_t width, std::int32_t height)
{
    // Every byte, row fill included, gets i * 13 + 5 modulo 256 (5, 18, 31, ...). Since 13 is odd,
    // no value repeats within 256 consecutive bytes.
    MImage image;
    image.SetSize(width, height);
    for (std::int32_t i = 0; i < image.pixels.length; ++i) {
        image.pixels.data[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    return image;
}

// Mask bytes count down by 3 from 255: 255, 252, 249; for length 12 the last is 222.
MBytes NumberedMask(std::int32_t length)
{
    MBytes mask;
    mask.Allocate(length);
    for (std::int32_t i = 0; i < length; ++i) {
        mask.data[i] = static_cast<std::uint8_t>(255 - i * 3);
    }
    return mask;
}

// Pixel bytes without the row fill, which no reader or writer carries.
bool SamePixels(const MImage& a, const MImage& b)
{
    // Sizes are checked first so that both images have as many rows as the loop reads.
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (std::int32_t row = 0; row < a.height; ++row) {
        // Each row is addressed through its own image's stride, so images with different fill
        // still compare equal. Only the 3 * width colour bytes are compared, for example 15 of a
        // 16-byte row when the width is 5.
        if (std::memcmp(a.pixels.begin() + row * a.stride, b.pixels.begin() + row * b.stride,
                        3 * a.width) != 0) {
            return false;
        }
    }
    return true;
}

// ReadPngStream on a memory stream over `bytes` (whose length the reader can still learn).
int ReadPngFromMemory(std::string& bytes, MImage& image, MBytes& mask)
{
    // The stream reads straight from the string's buffer, so `bytes` must outlive `memory`; -100
    // sets a failed fmemopen apart from any reader code.
    const FileHandle memory(fmemopen(bytes.data(), bytes.size(), "rb"));
    return memory ? ReadPngStream(memory.get(), image, mask, PngMask::With) : -100;
}

bool SameBytes(const MBytes& a, const MBytes& b)
{
    // Lengths are compared first so that std::equal never reads past the end of `b`.
    return a.length == b.length && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

// The fixture supplies TempPath, WriteWholeFile and ReadWholeFile, and records shown messages in
// `platform.messages`.
class PngFileTest : public TestPlatform {};

TEST_F(PngFileTest, IsPngFileChecksTheSignature)
{
    // Only the signature decides: a file that holds nothing but the signature counts as PNG (1), a
    // non-PNG gives 0 and a missing file gives -4.
    EXPECT_EQ(IsPngFile(kPngData + "rgba_2x3.png"), 1);
    EXPECT_EQ(IsPngFile(kPngData + "malformed/signature_only.png"), 1);
    const std::string shortFile = TempPath("short.png");
    // Seven bytes, one short of the eight-byte PNG signature, so the check must not accept a
    // prefix.
    WriteWholeFile(shortFile, "\x89PNG\r\n\x1a");
    EXPECT_EQ(IsPngFile(shortFile), 0);
    const std::string bmp = TempPath("x.png");
    WriteWholeFile(bmp, "BM not a png at all");
    EXPECT_EQ(IsPngFile(bmp), 0);
    EXPECT_EQ(IsPngFile(TempPath("missing.png")), -4);
}

TEST_F(PngFileTest, RgbaGivesColoursAndAlphaBottomRowFirst)
{
    // rgba_2x3.png, top row first: pixel (x, y) has red 10 + 2y + x, green +10, blue +20,
    // alpha +30.
    MImage image;
    MBytes mask;
    // A successful open also records the path and fills the bitmap-style headers, with a positive
    // height of 3 for the bottom-up rows.
    ASSERT_EQ(OpenPngWithMask(nullptr, kPngData + "rgba_2x3.png", image, mask), 0);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 3);
    ASSERT_EQ(mask.length, 6);
    EXPECT_EQ(image.path, kPngData + "rgba_2x3.png");
    EXPECT_EQ(image.fileHeader.type, 0x4D42);
    EXPECT_EQ(image.info.header.biHeight, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            // PixelOffset takes top-down coordinates, while the mask is indexed with row 2 - y,
            // which shows that the mask is stored bottom row first. For x = 1, y = 2: red 15 at
            // byte 2, green 25, blue 35, and alpha 45 at mask index 1.
            const std::uint8_t* pixel = image.pixels.begin() + image.PixelOffset(x, y);
            const int red = 10 + 2 * y + x;
            EXPECT_EQ(pixel[2], red);
            EXPECT_EQ(pixel[1], red + 10);
            EXPECT_EQ(pixel[0], red + 20);
            EXPECT_EQ(mask.data[(2 - y) * 2 + x], red + 30);
        }
        // Width 2 gives 6 colour bytes, so bytes 6 and 7 of each stored row are fill and must read
        // as zero.
        EXPECT_EQ(image.pixels.data[(2 - y) * image.stride + 6], 0);  // row fill
        EXPECT_EQ(image.pixels.data[(2 - y) * image.stride + 7], 0);
    }

    MImage colourOnly;
    // Opening without a mask gives the same colour bytes, and a success shows no message.
    ASSERT_EQ(OpenPng(nullptr, kPngData + "rgba_2x3.png", colourOnly), 0);
    EXPECT_TRUE(SamePixels(colourOnly, image));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PngFileTest, GrayAlphaGivesGrayColoursAndTheAlphaAsMask)
{
    // Top row (50, a 60), (70, a 80); bottom row (90, a 100), (110, a 120).
    MImage image;
    MBytes mask;
    ASSERT_EQ(ReadPng(kPngData + "gray_alpha_2x2.png", image, &mask), 0);
    // Bottom row first: the alpha values of the bottom row (100, 120) come before those of the top
    // row (60, 80).
    const std::uint8_t expectedMask[] = {100, 120, 60, 80};
    ASSERT_EQ(mask.length, 4);
    EXPECT_TRUE(std::equal(mask.begin(), mask.end(), expectedMask));
    // (1, 1) is the bottom-right pixel; its gray value 110 is copied into all three channels.
    const std::uint8_t* bottomRight = image.pixels.begin() + image.PixelOffset(1, 1);
    EXPECT_EQ(bottomRight[0], 110);
    EXPECT_EQ(bottomRight[1], 110);
    EXPECT_EQ(bottomRight[2], 110);
}

TEST_F(PngFileTest, TransparencyChunkIsIgnored)
{
    MImage image;
    MBytes mask;
    ASSERT_EQ(ReadPng(kPngData + "rgb_trns_2x1.png", image, &mask), 0);
    EXPECT_EQ(mask.length, 2);
    // The file's transparent colour has no effect: every mask byte stays opaque and the colour
    // itself is kept.
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](std::uint8_t a) { return a == 255; }));
    EXPECT_EQ(image.pixels.data[2], 1);  // red of the first pixel, the "transparent" colour
}

TEST_F(PngFileTest, StreamsFollowOneAnotherOnOneFile)
{
    // An RGB stream, an RGBA stream and a trailing byte, as a canvas file embeds them.
    const MImage first = NumberedImage(5, 3);
    const MImage second = NumberedImage(3, 4);
    // Twelve alpha bytes, one for each pixel of the 3 by 4 second image.
    const MBytes alpha = NumberedMask(12);
    const MBytes noMask;
    const std::string path = TempPath("streams.bin");
    {
        FileHandle out = OpenStream(path, "wb");
        ASSERT_EQ(WritePngStream(out.get(), first, noMask, PngAlpha::Without), 0);
        ASSERT_EQ(WritePngStream(out.get(), second, alpha, PngAlpha::With), 0);
        // The trailing byte shows whether the reader stops exactly at the end of the second stream
        // rather than reading ahead.
        std::fputc('Z', out.get());
    }
    FileHandle in = OpenStream(path, "rb");
    MImage image;
    MBytes mask;
    // The same image and mask are reused for both reads, so the second read must replace the first
    // picture's contents.
    ASSERT_EQ(ReadPngStream(in.get(), image, mask, PngMask::With), 0);
    EXPECT_TRUE(SamePixels(image, first));
    // The first stream was written without alpha, so its mask reads as fully opaque.
    EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](std::uint8_t a) { return a == 255; }));
    ASSERT_EQ(ReadPngStream(in.get(), image, mask, PngMask::With), 0);
    EXPECT_TRUE(SamePixels(image, second));
    EXPECT_TRUE(SameBytes(mask, alpha));
    EXPECT_EQ(std::fgetc(in.get()), 'Z');
}

TEST_F(PngFileTest, WritePngRoundTripGivesSamePixelsAndZeroRowFill)
{
    const MImage image = NumberedImage(5, 3);
    const std::string path = TempPath("out.png");
    ASSERT_EQ(WRITE_PNG(nullptr, path, image), 0);
    MImage loaded;
    ASSERT_EQ(ReadPng(path, loaded, nullptr), 0);
    EXPECT_TRUE(SamePixels(loaded, image));
    // Width 5 needs 15 colour bytes, rounded up to a 16-byte stride. NumberedImage put 200 (15 *
    // 13 + 5) in byte 15, but the file carries no fill, so it reads back as 0.
    ASSERT_EQ(loaded.stride, 16);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(loaded.pixels.data[row * 16 + 15], 0);
    }
    MBytes mask;
    // An RGB file read with a mask still gets one opaque byte for each of its 15 pixels.
    ASSERT_EQ(ReadPng(path, loaded, &mask), 0);
    EXPECT_EQ(mask.length, 15);
}

TEST_F(PngFileTest, WriteFailuresShowTheMessageAndKeepTheOldFile)
{
    // Missing folder: the file cannot be opened, so -1 is returned and the first message is
    // recorded.
    EXPECT_EQ(WRITE_PNG(nullptr, TempPath("missing/out.png"), NumberedImage(2, 2)), -1);
    const std::string path = TempPath("keep.png");
    WriteWholeFile(path, "old");
    // An empty image fails after the file is opened, yet "old" must survive, so the written data
    // must not land on the target file.
    EXPECT_EQ(WRITE_PNG(nullptr, path, MImage{}), -1);  // no pixels: libpng refuses width 0
    EXPECT_EQ(ReadWholeFile(path), "old");
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルオープンに失敗しました。WRITE_PNG\n保存先のフォルダがありません。");
    // Opened, then refused by libpng: no system error to add.
    EXPECT_EQ(platform.messages[1].text, "PNGファイルの書き込みに失敗しました。WRITE_PNG");
    for (const auto& message : platform.messages) {
        EXPECT_EQ(message.caption, "失敗");
    }
}

TEST_F(PngFileTest, WritePngStreamRefusesAMaskTooShortForTheImage)
{
    FileHandle out = OpenStream(TempPath("x.png"), "wb");
    // A 4 by 4 image needs 16 alpha bytes; 15 is refused with -1.
    EXPECT_EQ(WritePngStream(out.get(), NumberedImage(4, 4), NumberedMask(15), PngAlpha::With), -1);
}

// One failing open: the file relative to kPngData, and the exact message text expected.
struct MessageCase {
    const char* file;
    const char* message;
};

// Names each case by its file in test output.
void PrintTo(const MessageCase& row, std::ostream* out)
{
    *out << row.file;
}

class PngMessageTest : public TestPlatform, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PngMessageTest, OpenerShowsTheMessageOfTheFailure)
{
    MImage image;
    MBytes mask;
    EXPECT_EQ(OpenPngWithMask(nullptr, kPngData + GetParam().file, image, mask), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, GetParam().message);
    EXPECT_EQ(platform.messages[0].caption, "失敗");
    // A failed open leaves the image's path empty.
    EXPECT_TRUE(image.path.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PngMessageTest,
    ::testing::Values(
        MessageCase{"missing.png", "PNGファイルのオープンに失敗しました。"},
        MessageCase{"../bmp/malformed/palette8.bmp", "本ソフトで扱えるPNGファイルではありません。"},
        MessageCase{
            "pngsuite/basn3p08.png",
            "申し訳有りませんが、本ソフトはカラーパレット付きPNGファイルに対応していません。"},
        MessageCase{
            "pngsuite/basn2c16.png",
            "PNGファイルの色深度が8bit以外です。本ソフトではPNGファイルは色深度8bitのみ対応です。"},
        // libpng itself refuses the undefined colour type 5 as a damaged header.
        MessageCase{"colour_type_5.png", "本ソフトで扱えるPNGファイルではありません。"},
        MessageCase{"malformed/truncated_idat.png",
                    "本ソフトで扱えるPNGファイルではありません。"}));

// PngSuite names end in <colour type><kind><bit depth>.png: palettes are refused whatever their
// depth, the other colour types load at 8 bits and are refused at 1, 2, 4 or 16.
int ExpectedSuiteResult(const std::string& name)
{
    // For "basn2c16.png" (size 12) the four characters from index 4 are "2c16": the colour type is
    // '2' and the depth is "16", so kPngNot8Bit is expected. "basn3p08.png" gives '3', so
    // kPngPalette is expected. Names must have at least 8 characters.
    const std::string tail = name.substr(name.size() - 8, 4);
    if (tail[0] == '3') {
        return kPngPalette;
    }
    return tail.substr(2) == "08" ? kPngOk : kPngNot8Bit;
}

class PngSuiteTest : public TestPlatform, public ::testing::WithParamInterface<std::string> {};

TEST_P(PngSuiteTest, LoadsOrRefusesByColourTypeAndDepth)
{
    const std::string name = GetParam();
    MImage image;
    MBytes mask;
    const int expected = ExpectedSuiteResult(name);
    ASSERT_EQ(ReadPng(kPngData + "pngsuite/" + name, image, &mask), expected);
    if (expected != kPngOk) {
        return;
    }
    // One mask byte per pixel, whatever the colour type.
    EXPECT_EQ(mask.length, image.width * image.height);
    // The twin is the same name without its first character, read the same way and compared byte
    // for byte.
    if (name.find("basn") != std::string::npos && name[0] == 'i') {
        // Interlaced files come out exactly like their non-interlaced twins.
        MImage plain;
        MBytes plainMask;
        ASSERT_EQ(ReadPng(kPngData + "pngsuite/" + name.substr(1), plain, &plainMask), 0);
        EXPECT_TRUE(SamePixels(image, plain));
        EXPECT_TRUE(SameBytes(mask, plainMask));
    }
    const char colourType = name[name.size() - 8];
    // Gray types (0 and 4) must give equal first and third bytes at the positions checked, which
    // are limited to the colour part of a row.
    if (colourType == '0' || colourType == '4') {
        for (std::int32_t i = 0; i + 2 < image.pixels.length; i += 3) {
            if ((i % image.stride) + 3 <= 3 * image.width) {
                ASSERT_EQ(image.pixels.data[i], image.pixels.data[i + 2]);
            }
        }
    }
    if (colourType == '0' || colourType == '2') {
        // Types 0 and 2 have no alpha channel, so every mask byte must be opaque.
        EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](std::uint8_t a) { return a == 255; }));
    }
}

std::vector<std::string> SuiteFiles()
{
    std::vector<std::string> names;
    // Directory order is unspecified; sorting keeps the list of test cases the same from run to
    // run.
    for (const auto& entry : std::filesystem::directory_iterator(kPngData + "pngsuite")) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Cases are named by file name minus its four-character extension.
INSTANTIATE_TEST_SUITE_P(Suite, PngSuiteTest, ::testing::ValuesIn(SuiteFiles()),
                         [](const auto& row) { return row.param.substr(0, row.param.size() - 4); });

class MalformedPngTest : public TestPlatform, public ::testing::WithParamInterface<std::string> {};

TEST_P(MalformedPngTest, FailsCleanlyWithoutALargeAllocation)
{
    MImage image;
    MBytes mask;
    EXPECT_EQ(ReadPng(kPngData + "malformed/" + GetParam(), image, &mask), kPngDamaged);
    // Failing early is checked through the buffers: neither may exceed 4096 bytes after the
    // refusal.
    EXPECT_LE(image.pixels.length, 4096);
    EXPECT_LE(mask.length, 4096);
}

TEST_P(MalformedPngTest, FailsTheSameFromAMemoryStream)
{
    // The same file read through fmemopen must fail with the same code.
    std::string bytes = ReadWholeFile(kPngData + "malformed/" + GetParam());
    ASSERT_FALSE(bytes.empty());
    MImage image;
    MBytes mask;
    EXPECT_EQ(ReadPngFromMemory(bytes, image, mask), kPngDamaged);
    EXPECT_LE(image.pixels.length, 4096);
    EXPECT_LE(mask.length, 4096);
}

std::vector<std::string> MalformedFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kPngData + "malformed")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedPngTest, ::testing::ValuesIn(MalformedFiles()),
                         [](const auto& row) { return row.param.substr(0, row.param.size() - 4); });

// libpng's own corpus of hostile files: chunks that declare a gigabyte in a 57-byte file, a
// damaged profile, a bad checksum, every ancillary chunk empty. Each is refused, from its file
// and from memory alike, before any picture is allocated; the last three get as far as their
// palette or bit depth.
int ExpectedCrasherResult(const std::string& name)
{
    // Each file gets its own expected code; any name not listed must be refused as damaged.
    if (name == "empty_ancillary_chunks.png") {
        return kPngPalette;
    }
    if (name == "badadler.png" || name == "badcrc.png") {
        return kPngNot8Bit;
    }
    return kPngDamaged;
}

class PngCrasherTest : public TestPlatform, public ::testing::WithParamInterface<std::string> {};

TEST_P(PngCrasherTest, RefusedFromTheFileAndFromMemory)
{
    const std::string path = kPngData + "crashers/" + GetParam();
    const int expected = ExpectedCrasherResult(GetParam());
    MImage image;
    MBytes mask;
    EXPECT_EQ(ReadPng(path, image, &mask), expected);
    std::string bytes = ReadWholeFile(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(ReadPngFromMemory(bytes, image, mask), expected);
    // The buffers stay empty after both reads, so no picture is allocated even when the code is a
    // palette or bit-depth refusal.
    EXPECT_EQ(image.pixels.length, 0);
    EXPECT_EQ(mask.length, 0);
}

std::vector<std::string> CrasherFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kPngData + "crashers")) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Files, PngCrasherTest, ::testing::ValuesIn(CrasherFiles()),
                         [](const auto& row) { return row.param.substr(0, row.param.size() - 4); });
