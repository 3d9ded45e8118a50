// The tree-growing commands end to end: the files they write have the record layout and fields
// the program reads, a seed makes them reproducible, ticks keep the trees alive, export and the
// readers' messages for damaged tree and canvas files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "cli/CliFixture.h"
#include "engine/TreeFile.h"
#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PngFile.h"
#include "support/PngChunkBytes.h"

namespace {

// Reads a 32-bit value in host byte order through memcpy, which works at any offset, aligned or
// not, such as 593.
std::int32_t Int32At(const std::string& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class CliCanvas : public CliFixture {};

TEST_F(CliCanvas, DefaultTreeFileHoldsTheBuiltInTreeRecord)
{
    Run({"default-tree", "--seed", "1", "--out", "tree.ki"});
    const std::string bytes = ReadWholeFile(TempPath("tree.ki"));
    // Forty-nine 40-byte items from offset 745 end at 2705, and 88 bytes more must follow, so the
    // fixed offsets read below stay inside the file.
    ASSERT_GT(bytes.size(), 745u + 49 * 40 + 88);
    EXPECT_EQ(bytes.substr(0, 15), std::string("velmoranoki_ki\0", 15));
    EXPECT_EQ(bytes.substr(15, 4), "\xCD\xCC\x4C\x3E");
    EXPECT_EQ(Int32At(bytes, 593), 8);                            // GrowSpeed
    EXPECT_EQ(Int32At(bytes, 621), 1);                            // status
    EXPECT_EQ(Int32At(bytes, 625), 49);                           // itemCount
    EXPECT_EQ(Int32At(bytes, 629), 350);                          // startX
    EXPECT_EQ(Int32At(bytes, 633), 350);                          // startY
    EXPECT_EQ(bytes.substr(637, 4), std::string("\1\1\1\1", 4));  // partHeld
    EXPECT_EQ(Int32At(bytes, 745), 100);                          // the first item branches
    // The walker record follows the items: 20 zero bytes, then drawMode.
    EXPECT_EQ(bytes.substr(745 + 49 * 40, 20), std::string(20, '\0'));

    MTree tree;
    // The written file loads with LoadKi, and the flower and leaf slots receive images.
    ASSERT_EQ(LoadKi(tree, nullptr, TempPath("tree.ki")), 0);
    EXPECT_EQ(tree.itemCount(), 49u);
    EXPECT_GT(tree.SlotImage(PartSlot::Hana)->image.width, 0);
    EXPECT_GT(tree.SlotImage(PartSlot::Happa)->image.width, 0);

    const CliRun info = Run({"info", "tree.ki"});
    EXPECT_NE(info.out.find("\"kind\": \"tree\""), std::string::npos);
    EXPECT_NE(info.out.find("\"name\": \"オキナワマツバボタン\""), std::string::npos);
    EXPECT_NE(info.out.find("\"itemCount\": 49"), std::string::npos);
    // Lengths as stored: the second item is a 15-step branch at 25 degrees from item 0.
    EXPECT_NE(info.out.find("[100, 25, 15, 0, 2, 0, 0, 0, 0, 0]"), std::string::npos) << info.out;
}

TEST_F(CliCanvas, NewCanvasHoldsTheHeaderTreesAndPlanes)
{
    Run({"new-tree", "--seed", "7", "--width", "320", "--height", "240", "--colour", "0x112233",
         "--out", "new.qob"});
    // Bound: the embedded tree file begins at 168, so its 15 magic bytes must be present.
    const std::string bytes = ReadWholeFile(TempPath("new.qob"));
    ASSERT_GT(bytes.size(), 168u + 15);
    EXPECT_EQ(bytes.substr(0, 16), std::string("velmoranoki_qob\0", 16));
    EXPECT_EQ(bytes.substr(16, 4), "\xCD\xCC\xCC\x3D");
    // Bytes 20 to 119 are all zero in a new canvas.
    EXPECT_EQ(bytes.substr(20, 100), std::string(100, '\0'));
    EXPECT_EQ(Int32At(bytes, 124), 0);  // updated once a day
    // The built-in tree runs its whole program; its two loop points start trees in slots 1, 2.
    EXPECT_EQ(Int32At(bytes, 156), 2);  // treeCount
    EXPECT_EQ(Int32At(bytes, 160), 2);  // entries
    EXPECT_EQ(Int32At(bytes, 164), 1);  // the first entry's slot
    EXPECT_EQ(bytes.substr(168, 15), std::string("velmoranoki_ki\0", 15));

    const auto canvas = LoadCanvas("new.qob");
    EXPECT_EQ(canvas->treeLayer.width, 320);
    EXPECT_EQ(canvas->treeLayer.height, 240);
    // Kept as given; info prints it in decimal: 17 * 65536 + 34 * 256 + 51 = 1122867.
    EXPECT_EQ(canvas->backgroundColour, 0x112233u);
    EXPECT_EQ(canvas->slots[0].status, 0);
    EXPECT_EQ(canvas->slots[1].status, 2);
    EXPECT_EQ(canvas->slots[2].status, 2);

    const CliRun info = Run({"info", "new.qob"});
    EXPECT_NE(info.out.find("\"kind\": \"canvas\""), std::string::npos);
    EXPECT_NE(info.out.find("\"width\": 320"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\"backgroundColour\": 1122867"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\"slot\": 2"), std::string::npos) << info.out;
}

TEST_F(CliCanvas, OneSeedGivesTheSameBytesAndAnotherSeedAnotherCanvas)
{
    Run({"new-tree", "--seed", "7", "--out", "a.qob"});
    Run({"new-tree", "--seed", "7", "--out", "b.qob"});
    Run({"new-tree", "--seed", "8", "--out", "c.qob"});
    // The same seed gives byte-identical canvases, a different seed a different one.
    EXPECT_EQ(ReadWholeFile(TempPath("a.qob")), ReadWholeFile(TempPath("b.qob")));
    EXPECT_NE(ReadWholeFile(TempPath("a.qob")), ReadWholeFile(TempPath("c.qob")));

    // A tick with the same seed on identical input is byte-identical too.
    Run({"tick", "--seed", "3", "--ticks", "4", "a.qob", "--out", "a4.qob"});
    Run({"tick", "--seed", "3", "--ticks", "4", "b.qob", "--out", "b4.qob"});
    EXPECT_EQ(ReadWholeFile(TempPath("a4.qob")), ReadWholeFile(TempPath("b4.qob")));

    Run({"default-tree", "--seed", "5", "--out", "a.ki"});
    Run({"default-tree", "--seed", "5", "--out", "b.ki"});
    EXPECT_EQ(ReadWholeFile(TempPath("a.ki")), ReadWholeFile(TempPath("b.ki")));
}

TEST_F(CliCanvas, TickKeepsEveryLiveTreeAndGrowsIt)
{
    Run({"new-tree", "--seed", "7", "--out", "canvas.qob"});
    const auto before = LoadCanvas("canvas.qob");
    // One step per tree cannot end a program, so every tree must still be there.
    Run({"tick", "--seed", "1", "--steps", "1", "canvas.qob"});  // written in place
    const auto after = LoadCanvas("canvas.qob");
    int live = 0;
    for (int slot = 0; slot < MCanvas::kTreeSlots; ++slot) {
        const MTree& was = before->slots[slot];
        // Status 0 marks an empty slot; only slots live before the tick are compared.
        if (was.status == 0) {
            continue;
        }
        ++live;
        const MTree& now = after->slots[slot];
        EXPECT_NE(now.status, 0) << "slot " << slot;
        EXPECT_EQ(now.name, was.name) << "slot " << slot;
        EXPECT_EQ(now.startX, was.startX) << "slot " << slot;
        EXPECT_EQ(now.itemCount(), was.itemCount()) << "slot " << slot;
    }
    EXPECT_EQ(live, 2);
    // A tick may start trees but the count never falls.
    EXPECT_GE(after->treeCount, before->treeCount);
}

TEST_F(CliCanvas, ExportWritesEveryFormatAtTheCanvasSize)
{
    Run({"new-tree", "--seed", "7", "--width", "300", "--height", "200", "--colour", "0x112233",
         "--out", "canvas.qob"});
    // The output format follows the file extension.
    Run({"export", "canvas.qob", "out.png"});
    Run({"export", "canvas.qob", "out.jpg"});
    Run({"export", "canvas.qob", "out.bmp"});
    MImage png;
    ASSERT_EQ(ReadPng(TempPath("out.png"), png, nullptr), 0);
    EXPECT_EQ(png.width, 300);
    EXPECT_EQ(png.height, 200);
    MImage jpeg;
    // ReadJpeg reports success as 1, unlike ReadPng's 0 and LoadBmp's nonnegative result.
    ASSERT_EQ(ReadJpeg(TempPath("out.jpg"), jpeg), 1);
    EXPECT_EQ(jpeg.width, 300);
    EXPECT_EQ(jpeg.height, 200);
    MImage bmp;
    ASSERT_GE(LoadBmp(bmp, TempPath("out.bmp")), 0);
    EXPECT_EQ(bmp.width, 300);
    EXPECT_EQ(bmp.height, 200);
    // The top-left corner shows the background: blue, green, red in memory order.
    const auto corner = bmp.PixelOffset(0, 0);
    // With colour 0x112233 the first byte is 0x11, so the colour's high byte is blue and its low
    // byte red.
    EXPECT_EQ(bmp.pixels.data[corner], 0x11);
    EXPECT_EQ(bmp.pixels.data[corner + 1], 0x22);
    EXPECT_EQ(bmp.pixels.data[corner + 2], 0x33);
}

TEST_F(CliCanvas, SavedMutantsAreTreeFilesNamedAfterTheirParent)
{
    Run({"new-tree", "--seed", "1", "--out", "canvas.qob"});
    std::filesystem::create_directory(TempPath("mutants"));
    std::vector<std::string> saved;
    // Whether a tick makes a mutant depends on the seed; some of these seeds do.
    for (int seed = 1; seed <= 40 && saved.empty(); ++seed) {
        const CliRun run =
            Run({"tick", "--seed", std::to_string(seed), "--ticks", "3", "--steps", "2000",
                 "--save-mutants", "mutants", "canvas.qob", "--out", "grown.qob"});
        // Each line of standard output is one saved path; text after the last newline is ignored.
        for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos;
             start = end + 1) {
            saved.push_back(run.out.substr(start, end - start));
        }
    }
    ASSERT_FALSE(saved.empty());
    for (const std::string& path : saved) {
        EXPECT_EQ(std::filesystem::path(path).parent_path(), TempPath("mutants"));
        // rfind with position 0 returns 0 only when the file name begins with the parent's name
        // followed by "-mutant-".
        EXPECT_EQ(std::filesystem::path(path).filename().string().rfind(
                      "オキナワマツバボタン-mutant-", 0),
                  0u)
            << path;
        MTree mutant;
        ASSERT_EQ(LoadKi(mutant, nullptr, path), 0) << path;
        // A saved mutant has HeniFlag set to 1 and programPos back at 0.
        EXPECT_EQ(mutant.HeniFlag, 1);
        EXPECT_EQ(mutant.programPos, 0u);
    }
    // Only the saved mutants are left in the folder, no staging files.
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(std::filesystem::directory_iterator(TempPath("mutants")),
                                std::filesystem::directory_iterator())),
              saved.size());
}

TEST_F(CliCanvas, CanvasWhoseBackgroundPictureHasGoneExportsWithItsColour)
{
    Run({"new-tree", "--seed", "7", "--width", "300", "--height", "200", "--colour", "0x445566",
         "--out", "canvas.qob"});
    auto canvas = LoadCanvas("canvas.qob");
    // Points the canvas at a background picture that does not exist and writes the canvas back.
    canvas->backgroundImageFlag = 1;
    canvas->backgroundImagePath = TempPath("gone.png");
    {
        FileHandle file = OpenStream(TempPath("canvas.qob"), "wb");
        ASSERT_EQ(WriteCanvas(nullptr, *canvas, file.get()), 0);
    }
    const CliRun run = Run({"export", "canvas.qob", "out.bmp"});
    // Export writes an error line prefixed by the canvas path to stderr, yet still writes the
    // picture.
    EXPECT_NE(run.err.find(TempPath("canvas.qob") + ": エラー: 背景画像を読み込めませんでした。"),
              std::string::npos)
        << run.err;
    MImage bmp;
    ASSERT_GE(LoadBmp(bmp, TempPath("out.bmp")), 0);
    const auto corner = bmp.PixelOffset(0, 0);
    // The colour 0x445566 shows as 0x44 in the first byte and 0x66 in the third.
    EXPECT_EQ(bmp.pixels.data[corner], 0x44);
    EXPECT_EQ(bmp.pixels.data[corner + 2], 0x66);
}

// One damaged file: the test name, the file name, its contents, the reader's expected message and
// result code.
struct DamagedFile {
    const char* label;
    std::string name;
    std::string contents;
    std::string message;
    int result;
};

class CliDamagedFile : public TestPlatform, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(CliDamagedFile, InfoAndConvertReportTheReadersMessage)
{
    WriteWholeFile(TempPath(GetParam().name), GetParam().contents);
    // info exits with 1 but still prints result, message and caption as JSON; names resolve inside
    // tempDir.
    const CliRun info = RunCli({"info", GetParam().name}, tempDir);
    EXPECT_EQ(info.exitStatus, 1);
    EXPECT_NE(info.out.find("\"result\": " + std::to_string(GetParam().result)), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("\"message\": \"" + GetParam().message + "\""), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("\"caption\": \"エラー\""), std::string::npos) << info.out;

    const CliRun convert = RunCli({"convert", GetParam().name, "out.png"}, tempDir);
    EXPECT_EQ(convert.exitStatus, 1);
    // convert writes path, caption and message to stderr and produces no output file.
    EXPECT_NE(convert.err.find(TempPath(GetParam().name) + ": エラー: " + GetParam().message),
              std::string::npos)
        << convert.err;
    EXPECT_FALSE(std::filesystem::exists(TempPath("out.png")));
}

// Truncated files give -1 and text files -2; "notes.KI" with an upper-case extension still reaches
// LoadKi, as its message shows.
INSTANTIATE_TEST_SUITE_P(
    Files, CliDamagedFile,
    ::testing::Values(DamagedFile{"TruncatedTree", "short.ki", "velmoranok",
                                  "このファイルには対応していません。LoadKi", -1},
                      DamagedFile{"TextAsTree", "notes.KI", "these are only some notes",
                                  "このファイルはKIファイルではありません。LoadKi", -2},
                      DamagedFile{"TruncatedCanvas", "short.qob", "velmoranoki_q",
                                  "このファイルには対応していません。Load_QOB", -1},
                      DamagedFile{"TextAsCanvas", "notes.qob", "these are only some notes",
                                  "このファイルはQOBファイルではありません。Load_QOB", -2}),
    [](const auto& test) { return std::string(test.param.label); });

// info reads a canvas picture only as far as its size: pixels that do not decode (here the
// stream's checksum, with every chunk CRC matching) and a background picture that has gone pass
// unseen, and --verify reads the file as the program loads it, which refuses the picture.
TEST_F(CliCanvas, InfoReadsThePictureToItsSizeAndVerifyReadsItWhole)
{
    Run({"new-tree", "--seed", "7", "--width", "300", "--height", "200", "--out", "canvas.qob"});
    std::string bytes = ReadWholeFile(TempPath("canvas.qob"));
    const std::size_t last = bytes.rfind("IDAT");
    // last + 4 skips the chunk type to its data; adding the data length and subtracting one gives
    // the last data byte, which in the final chunk belongs to the stream checksum.
    const std::size_t checksum = last + 4 + ChunkDataLength(bytes, last) - 1;
    bytes[checksum] = static_cast<char>(bytes[checksum] ^ 0x01);
    // Recomputes the chunk CRC so that only decompressing the data reveals the damage.
    MatchChunkCrc(bytes, last);
    WriteWholeFile(TempPath("damaged.qob"), bytes);

    const CliRun quick = RunCli({"info", "damaged.qob"}, tempDir);
    // Without --verify info reads only the size and reports result 0.
    EXPECT_EQ(quick.exitStatus, 0);
    EXPECT_NE(quick.out.find("\"result\": 0"), std::string::npos) << quick.out;
    EXPECT_NE(quick.out.find("\"width\": 300"), std::string::npos) << quick.out;
    EXPECT_NE(quick.out.find("\"height\": 200"), std::string::npos) << quick.out;
    EXPECT_NE(quick.out.find("\"canvasExists\": 1"), std::string::npos) << quick.out;

    // --verify reads the whole picture and fails with -1.
    const CliRun verified = RunCli({"info", "--verify", "damaged.qob"}, tempDir);
    EXPECT_EQ(verified.exitStatus, 1);
    EXPECT_NE(verified.out.find("\"result\": -1"), std::string::npos) << verified.out;
    EXPECT_NE(verified.out.find("\"message\": \"このファイルには対応していません。Load_QOB\""),
              std::string::npos)
        << verified.out;
    // An undamaged canvas passes --verify.
    const CliRun sound = RunCli({"info", "--verify", "canvas.qob"}, tempDir);
    EXPECT_EQ(sound.exitStatus, 0);
    EXPECT_NE(sound.out.find("\"width\": 300"), std::string::npos) << sound.out;
}

TEST_F(CliCanvas, FailedTickLeavesTheOutputAsItWas)
{
    WriteWholeFile(TempPath("short.qob"), "velmoranoki_q");
    WriteWholeFile(TempPath("out.qob"), "previous");
    const CliRun run = RunCli({"tick", "short.qob", "--out", "out.qob"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    // A failing tick leaves an existing output file as it was.
    EXPECT_EQ(ReadWholeFile(TempPath("out.qob")), "previous");
    const CliRun missing = RunCli({"tick", "nothing.qob", "--out", "out.qob"}, tempDir);
    EXPECT_EQ(missing.exitStatus, 1);
    // A missing input is named by its full path on stderr.
    EXPECT_NE(missing.err.find(TempPath("nothing.qob")), std::string::npos) << missing.err;
}

// A canvas picture whose bands are not deflate data (each chunk's CRC made to match, so the band
// record no longer vouches for them): the tick fails as the export does, with the reader's
// message, and nothing is written.
TEST_F(CliCanvas, TickOnADamagedPictureBandFailsWithoutWriting)
{
    Run({"new-tree", "--seed", "7", "--width", "64", "--height", "48", "--out", "canvas.qob"});
    std::string bytes = ReadWholeFile(TempPath("canvas.qob"));
    // Every band's first block becomes a last block of the reserved type.
    for (std::size_t at = bytes.find("IDAT"); at != std::string::npos;
         at = bytes.find("IDAT", at + 4)) {
        // A chunk whose data starts with 0x78 is taken to open with the two-byte zlib header,
        // which is skipped to reach the first deflate block.
        const std::size_t zlibHeader = bytes[at + 4] == 0x78 ? 2 : 0;
        // 0x07 sets the final-block bit and both type bits, the reserved block type 3.
        bytes[at + 4 + zlibHeader] = 0x07;
        MatchChunkCrc(bytes, at);
    }
    WriteWholeFile(TempPath("canvas.qob"), bytes);
    const CliRun run = RunCli({"tick", "--seed", "3", "canvas.qob", "--out", "out.qob"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("このファイルには対応していません。Load_QOB"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(TempPath("out.qob")));
    // Export of the same canvas fails with the same reader message.
    const CliRun exported = RunCli({"export", "canvas.qob", "out.png"}, tempDir);
    EXPECT_EQ(exported.exitStatus, 1);
    EXPECT_NE(exported.err.find("このファイルには対応していません。Load_QOB"), std::string::npos)
        << exported.err;
}

TEST_F(CliCanvas, MissingPartLibraryFailsWithoutWriting)
{
    std::filesystem::create_directory(TempPath("empty"));
    // An empty program folder holds no part info files, so new-tree fails before writing.
    const CliRun run =
        RunCli({"new-tree", "--program-folder", "empty", "--out", "canvas.qob"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("画像情報ファイルが読み込めませんでした。"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(TempPath("canvas.qob")));
}

TEST_F(CliCanvas, WallpaperWithoutADesktopFailsNamingTheFile)
{
    Run({"new-tree", "--seed", "7", "--width", "64", "--height", "48", "--out", "canvas.qob"});
    // "." makes tempDir the program folder; the picture is written there as default.bmp at the
    // canvas width of 64 before the command fails.
    const CliRun run = RunCli({"wallpaper", "--program-folder", ".", "canvas.qob"}, tempDir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find(TempPath("default.bmp")), std::string::npos) << run.err;
    MImage written;
    ASSERT_GE(LoadBmp(written, TempPath("default.bmp")), 0);
    EXPECT_EQ(written.width, 64);
}

}  // namespace
