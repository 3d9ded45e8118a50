#include <filesystem>

#include "parts/PartLibrary.h"
#include "support/TestPlatform.h"

namespace {

// The six parameters an image-info file sets, in file order.
std::array<std::int32_t, 6> Params(const MPartImage& part)
{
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
    std::string pictureName = "previous";
    EXPECT_EQ(ReadImageInfo(nullptr, path, pictureName, part), 0);
    EXPECT_EQ(pictureName, GetParam().pictureName);
    EXPECT_EQ(Params(part), GetParam().params);
    // The shifts and jitters are not in the file.
    EXPECT_EQ(part.hueShift, 0);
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
    EXPECT_EQ(ReadImageInfo(nullptr, path, pictureName, part), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "画像情報ファイルが読み込めませんでした。");
    EXPECT_EQ(platform.messages[0].caption, path);
    EXPECT_EQ(pictureName, "");
    EXPECT_EQ(part.rootX, 5);
}

}  // namespace
