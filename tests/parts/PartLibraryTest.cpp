/*
 * Tests reading image-info files and loading the part library they describe. ReadImageInfo takes a
 * picture name, then six KEY=value entries in a fixed order, stopping at the first entry that does
 * not match. Its cases check whitespace, line ends, number limits, key case and the report for a
 * missing file. PartLibraryTest builds a program folder with an imga directory of info files and
 * pictures. LoadPartImagesFromInfo reads all info files before any picture, reports each missing
 * file, and changes the current directory to imga.
 */
#include <filesystem>
#include <vector>

#include "imaging/BmpFile.h"
#include "imaging/FileHandle.h"
#include "imaging/PngFile.h"
#include "parts/PartLibrary.h"
#include "support/TestPlatform.h"

namespace {

// The six parameters an image-info file sets, in file order.
std::array<std::int32_t, 6> Params(const MPartImage& part)
{
    // Follows the entry order of the file (root X, root Y, alpha, then the three background
    // channels), not the record order used by ParametersOf.
    return {part.rootX, part.rootY, part.alphaLevel, part.bgR, part.bgG, part.bgB};
}

struct InfoCase {
    const char* name;
    const char* text;
    const char* pictureName;
    std::array<std::int32_t, 6> params;  // rootX, rootY, alphaLevel, bgR, bgG, bgB
};

class ReadImageInfoTest : public TestPlatform, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(ReadImageInfoTest, ReadsTheEntriesUpToTheFirstThatDoesNotMatch)
{
    const std::string path = TempPath("info.txt");
    WriteWholeFile(path, GetParam().text);
    MPartImage part;
    // The name starts as "previous" so each case shows the read replaces it; the empty file turns
    // it into "".
    std::string pictureName = "previous";
    EXPECT_EQ(ReadImageInfo(nullptr, path, pictureName, part), 0);
    EXPECT_EQ(pictureName, GetParam().pictureName);
    EXPECT_EQ(Params(part), GetParam().params);
    // The shifts and jitters are not in the file.
    EXPECT_EQ(part.hueShift, 0);
    // The file has no shift or jitter entries, so hueShift keeps 0 and satJitter keeps its default
    // of 10.
    EXPECT_EQ(part.satJitter, 10);
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadImageInfoTest,
    ::testing::Values(
        InfoCase{"Complete",
                 "flower.png\nHANA_ROOT_X=12\nHANA_ROOT_Y=-3\nHANA_ALPHA=200\nHANA_BGC_R=1\n"
                 "HANA_BGC_G=2\nHANA_BGC_B=3\n",
                 "flower.png",
                 {12, -3, 200, 1, 2, 3}},
        InfoCase{"WindowsLineEndsExtraSpaceAndBlankLines",
                 "  leaf.bmp \r\n\r\n\r\nHANA_ROOT_X= +7\r\n   HANA_ROOT_Y=8\t\n\nHANA_ALPHA=9\n"
                 "HANA_BGC_R=10 HANA_BGC_G=11\nHANA_BGC_B=12",
                 "leaf.bmp",
                 {7, 8, 9, 10, 11, 12}},
        InfoCase{"MissingEntryStopsTheReading",
                 "a.png\nHANA_ROOT_X=4\nHANA_ALPHA=5\nHANA_BGC_R=1\nHANA_BGC_G=1\nHANA_BGC_B=1\n",
                 "a.png",
                 {4, 0, 0, 0, 0, 0}},
        InfoCase{"NumberBeyond32BitsStopsTheReading",
                 "a.png\nHANA_ROOT_X=2147483647\nHANA_ROOT_Y=2147483648\nHANA_ALPHA=1\n",
                 "a.png",
                 {2147483647, 0, 0, 0, 0, 0}},
        InfoCase{"SignWithoutDigitsStopsTheReading",
                 "a.png\nHANA_ROOT_X=+-4\n",
                 "a.png",
                 {0, 0, 0, 0, 0, 0}},
        InfoCase{"KeysAreCaseSensitive", "a.png\nhana_root_x=4\n", "a.png", {0, 0, 0, 0, 0, 0}},
        InfoCase{"EmptyFile", "", "", {0, 0, 0, 0, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TestPlatform, ImageInfoPictureNameIsCutAt259BytesAndTheRestStopsTheEntries)
{
    const std::string path = TempPath("long.txt");
    // The 300-byte name is cut to 259 bytes. The remaining 41 bytes become the next token, which
    // is not HANA_ROOT_X=, so the entries stop and rootX stays 0.
    WriteWholeFile(path, std::string(300, 'n') + "\nHANA_ROOT_X=4\n");
    MPartImage part;
    std::string pictureName;
    EXPECT_EQ(ReadImageInfo(nullptr, path, pictureName, part), 0);
    EXPECT_EQ(pictureName, std::string(259, 'n'));
    EXPECT_EQ(part.rootX, 0);
}

TEST_F(TestPlatform, MissingImageInfoFileIsReportedWithItsPathAsCaption)
{
    const std::string path = TempPath("missing.txt");
    MPartImage part;
    part.rootX = 5;
    std::string pictureName;
    // A missing file returns -1 and clears pictureName, but leaves the part's values as they were
    // (rootX stays 5).
    EXPECT_EQ(ReadImageInfo(nullptr, path, pictureName, part), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "画像情報ファイルが読み込めませんでした。");
    EXPECT_EQ(platform.messages[0].caption, path);
    EXPECT_EQ(pictureName, "");
    EXPECT_EQ(part.rootX, 5);
}

}  // namespace

namespace {

// A program folder with a part library: image-info files and their pictures, made in the test.
class PartLibraryTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        // The trailing slash is kept because the loader is given a folder string, while the info
        // paths stay relative, like "imga/hana.txt".
        programFolder = tempDir.string() + "/";
        std::filesystem::create_directory(tempDir / "imga");
    }
    void WriteInfo(const std::string& name, const std::string& picture, int rootX)
    {
        WriteWholeFile(TempPath("imga/" + name), picture +
                                                     "\nHANA_ROOT_X=" + std::to_string(rootX) +
                                                     "\nHANA_ROOT_Y=1\nHANA_ALPHA=2\n"
                                                     "HANA_BGC_R=3\nHANA_BGC_G=4\nHANA_BGC_B=5\n");
    }
    // A 2 x 2 RGBA PNG whose alpha, top row first, is 10, 20 / 30, 40.
    void WriteRgbaPng(const std::string& name)
    {
        MImage picture;
        picture.SetSizeFilled(2, 2, 99);
        picture.FillBmpHeaders();
        MBytes alpha;
        alpha.Allocate(4);
        // The alpha bytes are supplied bottom row first, matching the bottom-up row order of the
        // MImage.
        const std::uint8_t bottomRowFirst[4] = {30, 40, 10, 20};
        std::copy(bottomRowFirst, bottomRowFirst + 4, alpha.begin());
        FileHandle file = OpenStream(TempPath("imga/" + name), "wb");
        ASSERT_EQ(WritePngStream(file.get(), picture, alpha, PngAlpha::With), 0);
    }
    void WriteSmallBmp(const std::string& name)
    {
        MImage picture;
        picture.SetSizeFilled(3, 1, 7);
        picture.FillBmpHeaders();
        ASSERT_EQ(WriteBmp(nullptr, TempPath("imga/" + name), picture), 0);
    }

    std::string programFolder;
    const std::array<std::string, 4> infoPaths = {"imga/hana.txt", "imga/tsubomi.txt",
                                                  "imga/happa.txt", "imga/eda.txt"};
};

TEST_F(PartLibraryTest, EachPartGetsItsValuesPictureAndMask)
{
    WriteRgbaPng("hana.png");
    WriteSmallBmp("tsubomi.bmp");
    WriteInfo("hana.txt", "hana.png", 11);
    WriteInfo("tsubomi.txt", "tsubomi.bmp", 12);
    // happa.txt is read, but its picture does not exist, so the part gets its values and no
    // pixels.
    WriteInfo("happa.txt", "gone.png", 13);  // the picture is missing
    // No eda.txt at all.
    std::array<MPartImage, 4> parts;
    EXPECT_EQ(LoadPartImagesFromInfo(nullptr, programFolder, infoPaths,
                                     {&parts[0], &parts[1], &parts[2], &parts[3]}),
              0);

    EXPECT_EQ(parts[0].rootX, 11);
    EXPECT_EQ(parts[0].bgB, 5);
    ASSERT_EQ(parts[0].image.width, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(parts[0].mask.begin(), parts[0].mask.end()),
              (std::vector<std::uint8_t>{30, 40, 10, 20}));
    EXPECT_EQ(parts[1].rootX, 12);
    ASSERT_EQ(parts[1].image.width, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(parts[1].mask.begin(), parts[1].mask.end()),
              (std::vector<std::uint8_t>(3, 255)));
    EXPECT_EQ(parts[2].rootX, 13);  // values read, picture not
    EXPECT_EQ(parts[2].image.pixels.length, 0);
    EXPECT_EQ(parts[3].rootX, 0);
    EXPECT_EQ(parts[3].image.pixels.length, 0);

    // The missing info file is reported first (all files are read before any picture).
    ASSERT_EQ(platform.messages.size(), 2u);
    // The caption is the relative info path as listed. The second message is for the missing
    // gone.png, reported later because every info file is read before any picture.
    EXPECT_EQ(platform.messages[0].caption, "imga/eda.txt");
    // Loading leaves the process in the imga folder, so any later relative path resolves from
    // there.
    EXPECT_EQ(std::filesystem::current_path(), tempDir / "imga");
}

TEST_F(PartLibraryTest, NullPartReadsNothing)
{
    WriteSmallBmp("tsubomi.bmp");
    WriteInfo("tsubomi.txt", "tsubomi.bmp", 12);
    MPartImage bud;
    // The info files for the null slots do not exist, yet no message appears, so a null part's
    // info file is never opened.
    LoadPartImagesFromInfo(nullptr, programFolder, infoPaths, {nullptr, &bud, nullptr, nullptr});
    EXPECT_EQ(bud.image.width, 3);
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
