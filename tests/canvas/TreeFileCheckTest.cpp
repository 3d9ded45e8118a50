/*
 * Tests Load_KI_QOB, which opens a path and returns 1 for a tree file but -1 with one message
 * naming the file for the other contents tried and for a missing file, and AcceptDroppedFile,
 * which judges only the first path of a drop. Each case writes its bytes to a temporary path, and
 * the TestPlatform fixture collects the messages shown in platform.messages.
 */
#include "canvas/TreeFileCheck.h"
#include "support/TestPlatform.h"

namespace {

// The magic, a NUL and four more bytes; the explicit lengths keep the embedded NUL and what
// follows it.
const std::string kTreeHead = std::string("velmoranoki_ki\0\xCD\xCC\x4C\x3E", 19);
const std::string kCanvasHead = std::string("velmoranoki_qob\0\xCD\xCC\xCC\x3D", 20);

struct CheckCase {
    const char* name;
    std::string contents;
    int result;
};

class LoadKiQobTest : public TestPlatform, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LoadKiQobTest, OnlyTreeFilesAreAccepted)
{
    const std::string path = TempPath("dropped");
    WriteWholeFile(path, GetParam().contents);
    EXPECT_EQ(Load_KI_QOB(nullptr, path), GetParam().result);
    // Success shows no message; each failure shows exactly one, with caption and the file's path.
    if (GetParam().result == 1) {
        EXPECT_TRUE(platform.messages.empty());
    } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "このファイルには対応していません。Load_KI_QOB");
        EXPECT_EQ(platform.messages[0].caption, "エラー");
        EXPECT_EQ(platform.messages[0].file, path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadKiQobTest,
    ::testing::Values(CheckCase{"TreeFile", kTreeHead + std::string(700, '\0'), 1},
                      CheckCase{"CanvasFile", kCanvasHead + std::string(700, '\0'), -1},
                      CheckCase{"FourteenthCharacterDiffers", "velmoranoki_kX" + kTreeHead, -1},
                      CheckCase{"TreeMagicButShorterThan16Bytes", kTreeHead.substr(0, 15), -1},
                      CheckCase{"Empty", "", -1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TestPlatform, MissingFileIsReportedAsNotOpened)
{
    EXPECT_EQ(Load_KI_QOB(nullptr, TempPath("missing.ki")), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "ファイルのオープンに失敗しました。Load_KI_QOB");
    EXPECT_EQ(platform.messages[0].file, TempPath("missing.ki"));
}

TEST_F(TestPlatform, OnlyTheFirstDroppedFileCounts)
{
    const std::string tree = TempPath("oak.ki");
    const std::string canvas = TempPath("garden.qob");
    WriteWholeFile(tree, kTreeHead + std::string(700, '\0'));
    WriteWholeFile(canvas, kCanvasHead + std::string(700, '\0'));

    std::string out = "unchanged";
    // Canvas first: returns 0, leaves out untouched and shows one message, although a tree
    // follows.
    EXPECT_EQ(AcceptDroppedFile(nullptr, {canvas, tree}, out), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(platform.messages.size(), 1u);
    // Tree first: returns 1, puts the path in out and shows no further message.
    EXPECT_EQ(AcceptDroppedFile(nullptr, {tree, canvas}, out), 1);
    EXPECT_EQ(out, tree);
    // An empty drop returns 0 without a message.
    EXPECT_EQ(AcceptDroppedFile(nullptr, {}, out), 0);
    EXPECT_EQ(platform.messages.size(), 1u);
}

}  // namespace
