// `info` and `convert` on pictures and settings files: the reader's result and the program's own
// message for files it refuses, and converted pictures that read back with their size and alpha.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/CliRun.h"
#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PngFile.h"
#include "settings/MInitInfo.h"

namespace {

// The trailing slash lets file names be appended directly.
const std::string kPngData = std::string(SYLVOSEER_TEST_DATA) + "/png/";

class CliPicture : public TestPlatform {};

// One file the readers refuse, with the message and caption that info and convert are expected to
// report for it; `label` names the test instance.
struct RefusedFile {
    const char* label;
    std::string source;  // copied into the test folder under `name`; empty: `contents` instead
    std::string contents;
    std::string name;
    std::string message;
    std::string caption;  // empty: the file's own path
};

class CliRefusedPicture : public TestPlatform, public ::testing::WithParamInterface<RefusedFile> {
protected:
    // Writes the case's file into the temporary folder and returns its full path, which the
    // expected errors and empty captions quote.
    std::string Prepare()
    {
        const RefusedFile& file = GetParam();
        const std::string path = TempPath(file.name);
        WriteWholeFile(path, file.source.empty() ? file.contents : ReadWholeFile(file.source));
        return path;
    }
};

// A refused picture still yields JSON on standard output, with result -1 and the reader's message,
// but ends with status 1.
TEST_P(CliRefusedPicture, InfoReportsTheReadersMessage)
{
    const std::string path = Prepare();
    // The name is relative; RunCli runs the tool inside tempDir, where Prepare wrote the file.
    const CliRun run = RunCli({"info", GetParam().name}, tempDir);
    // An empty caption in the case means the tool uses the file's full path as the caption, as for
    // the text file.
    const std::string caption = GetParam().caption.empty() ? path : GetParam().caption;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.out.find("\"kind\": \"picture\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"result\": -1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"message\": \"" + GetParam().message + "\""), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"caption\": \"" + caption + "\""), std::string::npos) << run.out;
    // When reading fails, no picture dimensions are reported at all.
    EXPECT_EQ(run.out.find("\"width\""), std::string::npos) << run.out;
}

TEST_P(CliRefusedPicture, ConvertReportsTheMessageNamingTheFileAndWritesNothing)
{
    const std::string path = Prepare();
    // convert must fail before creating out.png; the output is checked to be absent afterwards.
    const CliRun run = RunCli({"convert", GetParam().name, "out.png"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("sylvoseer-cli: " + path + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(TempPath("out.png")));
}

// The last case starts with "BM" but is named .jpg, and the JPEG message is expected, so the
// extension, not the leading bytes, picks the reader.
INSTANTIATE_TEST_SUITE_P(
    Files, CliRefusedPicture,
    ::testing::Values(
        RefusedFile{
            "PalettePng", kPngData + "pngsuite/basn3p08.png", "", "palette.png",
            "申し訳有りませんが、本ソフトはカラーパレット付きPNGファイルに対応していません。",
            "失敗"},
        RefusedFile{"TextFile", "", "just some notes\n", "notes.txt",
                    "ファイルの読み込みに失敗しました。未対応のファイルです。", ""},
        RefusedFile{"SixteenBitPng", kPngData + "pngsuite/basn2c16.png", "", "deep.png",
                    "PNGファイルの色深度が8bit以外です。本ソフトではPNGファイルは色深度8bitのみ対応"
                    "です。",
                    "失敗"},
        RefusedFile{"BmpNamedJpg", "", "BM not really a bitmap", "picture.jpg",
                    "JPEGファイルオープンに失敗しました。", "失敗"}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(CliPicture, InfoDescribesAPictureWithAlpha)
{
    // A 2 × 3 PNG with an alpha channel: "opaque" is false, and success has result 0 and no
    // "message" key.
    const CliRun run = RunCli({"info", kPngData + "rgba_2x3.png"}, tempDir);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\"width\": 2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"height\": 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"opaque\": false"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"result\": 0"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"message\""), std::string::npos) << run.out;
}

TEST_F(CliPicture, InfoOfAMissingFileNamesItAndPrintsNoJson)
{
    // A missing file gives no JSON at all, unlike a refused one; standard error still names it by
    // its full path.
    const CliRun run = RunCli({"info", "missing.png"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(TempPath("missing.png")), std::string::npos) << run.err;
}

TEST_F(CliPicture, ConvertKeepsTheAlphaInPngAndTheSizeInEveryFormat)
{
    MImage original;
    MBytes originalAlpha;
    // The source is read once more here so that its pixels and alpha can be compared with the
    // converted PNG.
    ASSERT_EQ(ReadPng(kPngData + "rgba_2x3.png", original, &originalAlpha), 0);

    // Upper-case ".BMP" and the long ".jpeg" spelling are expected to be accepted as well.
    for (const char* name : {"out.png", "out.BMP", "out.jpeg"}) {
        const CliRun run = RunCli({"convert", kPngData + "rgba_2x3.png", name}, tempDir);
        EXPECT_EQ(run.exitStatus, 0) << name << run.err;
    }
    MImage png;
    MBytes alpha;
    ASSERT_EQ(ReadPng(TempPath("out.png"), png, &alpha), 0);
    EXPECT_EQ(png.width, 2);
    EXPECT_EQ(png.height, 3);
    // The four-iterator std::equal also fails on a length difference, so the alpha must match byte
    // for byte and in count.
    EXPECT_TRUE(std::equal(alpha.begin(), alpha.end(), originalAlpha.begin(), originalAlpha.end()));
    EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), original.pixels.begin(),
                           original.pixels.end()));
    MImage bmp;
    // For BMP and JPEG only the size is checked. LoadBmp passes on any non-negative result, while
    // ReadJpeg returns 1 on success where ReadPng returns 0.
    EXPECT_GE(LoadBmp(bmp, TempPath("out.BMP")), 0);
    EXPECT_EQ(bmp.width, 2);
    EXPECT_EQ(bmp.height, 3);
    MImage jpeg;
    ASSERT_EQ(ReadJpeg(TempPath("out.jpeg"), jpeg), 1);
    EXPECT_EQ(jpeg.width, 2);
    EXPECT_EQ(jpeg.height, 3);
}

TEST_F(CliPicture, FailedConvertKeepsTheOldOutput)
{
    // The earlier output holds known bytes, so any rewrite by the failed convert would show.
    WriteWholeFile(TempPath("out.png"), "previous");
    WriteWholeFile(TempPath("notes.txt"), "text");
    EXPECT_EQ(RunCli({"convert", "notes.txt", "out.png"}, tempDir).exitStatus, 1);
    EXPECT_EQ(ReadWholeFile(TempPath("out.png")), "previous");
}

TEST_F(CliPicture, InfoReadsASettingsFileWithoutChangingIt)
{
    MInitInfo written;
    written.canvasWidth = 640;
    written.opacity = 300;
    written.skinFolder = "/skins/mine";
    // Save returns 0 on success. The bytes are kept so that info can be shown to leave the file
    // unchanged.
    ASSERT_EQ(written.Save(nullptr, "sylvoseer.ini", tempDir.string()), 0);
    const std::string before = ReadWholeFile(TempPath("sylvoseer.ini"));

    const CliRun run = RunCli({"info", "sylvoseer.ini"}, tempDir);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\"kind\": \"settings\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"canvasWidth\": 640"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"opacity\": 300"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"skinFolder\": \"/skins/mine\""), std::string::npos) << run.out;
    EXPECT_EQ(ReadWholeFile(TempPath("sylvoseer.ini")), before);
}

TEST_F(CliPicture, InfoOfASettingsFileOfAnotherVersionLeavesItAlone)
{
    // 18 bytes: the 13-character tag, a NUL and four more bytes. The length is passed explicitly
    // because the literal contains a NUL.
    WriteWholeFile(TempPath("old.ini"), std::string("sylvoseer_ini\0\x01\x02\x03\x04", 18));
    const CliRun run = RunCli({"info", "old.ini"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.out.find("\"result\": -1"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"canvasWidth\""), std::string::npos) << run.out;
    // The refused file keeps its 18 bytes; info neither rewrites nor upgrades it.
    EXPECT_EQ(ReadWholeFile(TempPath("old.ini")).size(), 18u);
}

}  // namespace
