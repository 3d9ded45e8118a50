#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "canvas/CanvasDialogs.h"
#include "canvas/CanvasFile.h"
#include "canvas/GrowthTick.h"
#include "engine/GrowTree.h"
#include "engine/TreeMakers.h"
#include "imaging/BmpFile.h"
#include "imaging/ChangedRows.h"
#include "imaging/FileHandle.h"
#include "imaging/PngBandStream.h"
#include "imaging/PngBandsOnTouch.h"
#include "imaging/Random.h"
#include "platform/CommandTarget.h"
#include "support/TestPlatform.h"

namespace {

const RefusedSavePath kNothingRefused = [](const std::string&) { return false; };

class RecordingWindow : public CommandTarget {
public:
    void HandleCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

// The canvas as WriteCanvas puts it into a file: a fingerprint of everything the file holds.
std::string CanvasBytes(const MCanvas& canvas, const CanvasFileOptions& options = {})
{
    std::FILE* file = std::tmpfile();
    WriteCanvas(nullptr, canvas, file, options);
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(read);
    std::fclose(file);
    return bytes;
}

// A small live tree with a program and pictures in its flower, bud and leaf parts.
void PlantSmallTree(MTree& tree, const std::string& name, int x)
{
    tree.AllocPartSlot(PartSlot::Hana, 1);
    tree.AllocPartSlot(PartSlot::Tsubomi, 1);
    tree.AllocPartSlot(PartSlot::Happa, 1);
    tree.AllocPartSlot(PartSlot::Eda, 1);
    tree.InitNewTree(name, 1, 0, x, 2, 90);
    tree.AddBranchItem(0, 0, 0, 0);
    tree.AddBranchItem(10, 5, 0, 1);
    tree.AddFlowerItem(20, 3, 1, 0, -45);
    int value = x;
    for (PartSlot slot : {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa}) {
        MPartImage& part = *tree.SlotImage(slot);
        part.image.SetSizeFilled(3, 2, 0);
        part.image.FillBmpHeaders();
        part.mask.AllocateFilled(6, 0);
        for (auto& byte : part.image.pixels) {
            byte = static_cast<std::uint8_t>(value++ * 7);
        }
        for (auto& byte : part.mask) {
            byte = static_cast<std::uint8_t>(value++ * 13);
        }
        part.rootX = x;
    }
    tree.status = 1;
}

// How many draws take the generator from `from` to `to` (-1 when more than a million).
int DrawsBetween(std::uint32_t from, std::uint32_t to)
{
    SeedRandom(from);
    for (int draws = 0; draws <= 1000000; ++draws) {
        if (RandomState() == to) {
            return draws;
        }
        NextRandom();
    }
    return -1;
}

// The draws a tree record's reader makes: a sign and a change for each item after the first
// with a length, then the brush when the walker paints with one. The generator is left alone.
int RecordDraws(const MTree& tree)
{
    int draws = 0;
    for (std::size_t item = 1; item < tree.items.size(); ++item) {
        draws += tree.items[item].length > 0 ? 2 : 0;
    }
    if (tree.Eda.drawMode == MWalker::kBrushMode) {
        const std::uint32_t start = RandomState();
        const MBrush& brush = tree.Eda.brush;
        MBrush rebuilt;
        rebuilt.InitBrush(brush.shape, brush.brushWidth, brush.brushHeight, brush.strength,
                          brush.edgeLevel, brush.density);
        draws += DrawsBetween(start, RandomState());
        SeedRandom(start);
    }
    return draws;
}

// Options of a read and a write that keep the picture's bands between them, as a tick does.
CanvasFileOptions KeptBandOptions(PngBandCache& bands, ChangedRows& changed, BandRows rows)
{
    CanvasFileOptions options;
    options.bands = &bands;
    options.changedRows = &changed;
    options.bandRows = rows;
    options.background = BackgroundPlane::Skip;
    return options;
}

class CanvasFileTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        platform.localTime = LocalTime{2026, 5, 3, 14, 9, 30, 5, 250};
    }
    // A 5 x 3 canvas with a tiled background picture, two trees and marks on its planes.
    void MakeCanvas(MCanvas& target)
    {
        MImage picture;
        picture.SetSizeFilled(2, 2, 0x40);
        picture.FillBmpHeaders();
        backgroundPath = TempPath("tile.bmp");
        ASSERT_EQ(WriteBmp(nullptr, backgroundPath, picture), 0);
        picture.path = backgroundPath;
        target.CreateCanvas(nullptr, 5, 3, 0x00102030, 1, picture, 7);
        PlantSmallTree(target.slots[4], "oak", 1);
        PlantSmallTree(target.slots[0], "pine", 3);
        target.slots[0].status = 2;
        target.treeCount = 2;
        target.elapsedHours = 12;
        target.elapsedMinutes = 34;
        target.elapsedSeconds = 56;
        for (std::int32_t i = 0; i < target.coverMask.length; ++i) {
            target.coverMask.data[i] = static_cast<std::uint8_t>(255 - 10 * i);
        }
        for (std::int32_t i = 0; i < target.treeLayer.pixels.length; ++i) {
            target.treeLayer.pixels.data[i] = static_cast<std::uint8_t>(i % 5);
        }
    }
    std::string SavedFile()
    {
        MCanvas canvas;
        MakeCanvas(canvas);
        const std::string path = TempPath("garden.qob");
        EXPECT_EQ(SaveKi3(nullptr, canvas, path), 0);
        return ReadWholeFile(path);
    }
    // Loads `bytes` into `canvas` through a file.
    int LoadBytes(MCanvas& canvas, const std::string& bytes, CommandTarget* owner = nullptr)
    {
        const std::string path = TempPath("load.qob");
        WriteWholeFile(path, bytes);
        FileHandle file = OpenStream(path, "rb");
        return Load_QOB(owner, canvas, file.get());
    }

    std::string backgroundPath;
    RecordingWindow window;
};

TEST_F(CanvasFileTest, SavedAndLoadedCanvasWritesTheSameBytes)
{
    MCanvas original;
    MakeCanvas(original);
    const std::string path = TempPath("garden.qob");
    ASSERT_EQ(SaveKi3(nullptr, original, path), 0);
    EXPECT_EQ(original.savedUnderName, 1);
    EXPECT_EQ(original.currentCanvasPath, path);

    MCanvas loaded;
    ASSERT_EQ(OpenCanvas(&window, loaded, path), 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window.commands, std::vector<int>{kCommandWallpaper});
    EXPECT_EQ(loaded.canvasExists, 1);
    EXPECT_EQ(loaded.savedUnderName, 1);
    EXPECT_EQ(loaded.currentCanvasPath, path);
    EXPECT_EQ(loaded.slots[4].name, "oak");
    EXPECT_EQ(loaded.slots[0].status, 2);
    EXPECT_EQ(loaded.slots[1].status, 0);
    EXPECT_EQ(loaded.backgroundImagePath, backgroundPath);
    EXPECT_EQ(loaded.backgroundLayer.pixels.data[0], 0x40);
    MImage a;
    MImage b;
    original.ComposeCanvas(a);
    loaded.ComposeCanvas(b);
    EXPECT_TRUE(std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), b.pixels.end()));
    // The countdown restarts at the full interval; everything else comes back as it was.
    original.updateCountdown = 7;
    EXPECT_EQ(CanvasBytes(loaded), CanvasBytes(original));
    EXPECT_EQ(ReadWholeFile(path), CanvasBytes(original));
}

// A canvas read with its picture's bands kept, grown with the changed rows marked, and written
// from the kept bands gives the file a whole write gives; the background plane is not made.
TEST_F(CanvasFileTest, KeptBandsWriteWhatAWholeWriteWrites)
{
    MCanvas original;
    original.CreateCanvas(nullptr, 90, 120, 0x00102030, 0, MImage{}, 5);
    PlantSmallTree(original.slots[3], "elm", 2);
    BuildDefaultTree(original.slots[3], 40, 110, 90);
    original.treeCount = 1;
    const std::string path = TempPath("bands.qob");
    ASSERT_EQ(SaveKi3(nullptr, original, path), 0);

    MCanvas loaded;
    PngBandCache bands;
    ChangedRows changed;
    const CanvasFileOptions options = KeptBandOptions(bands, changed, BandRows::Decode);
    FileHandle file = OpenStream(path, "rb");
    ASSERT_EQ(Load_QOB(&window, loaded, file.get(), options), 0);
    EXPECT_EQ(loaded.backgroundLayer.pixels.length, 0);
    EXPECT_EQ(loaded.backgroundColour, 0x00102030u);
    EXPECT_EQ(window.commands, std::vector<int>{kCommandWallpaper});
    ASSERT_TRUE(bands.Fits(90, 120));
    changed.Reset(loaded.treeLayer.height);
    SeedRandom(3);
    SpawnRecord spawn;
    for (int call = 0; call < 3; ++call) {
        GrowTree(loaded.slots[3], loaded.treeLayer, loaded.coverMask, 100, spawn, &changed);
    }
    ASSERT_FALSE(std::all_of(loaded.coverMask.begin(), loaded.coverMask.end(),
                             [](std::uint8_t b) { return b == 255; }));
    EXPECT_EQ(CanvasBytes(loaded, options), CanvasBytes(loaded));
}

// A growth tick on a canvas read with its picture's bands undecoded, each band decoded when the
// trees are about to draw on it, writes the bytes a tick on the fully read canvas writes, with the
// same draws; bands no tree reached are never decoded.
TEST_F(CanvasFileTest, TickOnBandsDecodedOnTouchWritesWhatATickOnTheWholePictureWrites)
{
    MCanvas original;
    // Rows of 600 pixels make bands longer than the deflate window, so that a write proves only
    // the bands right beside the ones it redraws, and the trees keep to the upper half.
    original.CreateCanvas(nullptr, 600, 400, 0x00102030, 0, MImage{}, 5);
    const int places[][2] = {{20, 30}, {100, 90}, {60, 150}, {140, 196}};
    int slot = 0;
    for (const auto& place : places) {
        PlantSmallTree(original.slots[slot], "tree" + std::to_string(slot), place[0]);
        BuildDefaultTree(original.slots[slot], place[0], place[1], 90);
        ++slot;
    }
    original.treeCount = slot;
    const std::string path = TempPath("garden.qob");
    ASSERT_EQ(SaveKi3(nullptr, original, path), 0);

    // Reads the file, runs two ticks and writes it, decoding the picture as `rows` says. The
    // reader draws the trees' brushes, so each run starts from the same seed.
    auto tick = [&path](BandRows rows, std::uint32_t* drawState, std::size_t* undecoded) {
        SeedRandom(5);
        MCanvas canvas;
        PngBandCache bands;
        ChangedRows changed;
        const CanvasFileOptions options = KeptBandOptions(bands, changed, rows);
        FileHandle file = OpenStream(path, "rb");
        EXPECT_EQ(Load_QOB(nullptr, canvas, file.get(), options), 0);
        PngBandsOnTouch picture(bands, canvas.treeLayer, canvas.coverMask);
        changed.Reset(canvas.treeLayer.height);
        changed.OnFirstMark([&picture](std::int32_t row) { picture.Touch(row); });
        GrowthTickOptions tickOptions;
        tickOptions.changedRows = &changed;
        tickOptions.mutantPrompt = false;
        for (std::uint32_t seed : {11u, 12u}) {
            tickOptions.seed = seed;
            GrowthTick(nullptr, canvas, "", 60, tickOptions);
        }
        picture.ProveBandsBeside(changed);
        EXPECT_FALSE(picture.Failed());
        *drawState = RandomState();
        *undecoded = static_cast<std::size_t>(
            std::count_if(bands.bands.begin(), bands.bands.end(),
                          [](const PngBand& band) { return !band.decoded; }));
        return CanvasBytes(canvas, options);
    };
    std::uint32_t wholeDraws = 0;
    std::uint32_t touchedDraws = 0;
    std::size_t wholeUndecoded = 0;
    std::size_t touchedUndecoded = 0;
    const std::string whole = tick(BandRows::Decode, &wholeDraws, &wholeUndecoded);
    const std::string touched = tick(BandRows::Keep, &touchedDraws, &touchedUndecoded);
    EXPECT_EQ(touched, whole);
    EXPECT_EQ(touchedDraws, wholeDraws);
    EXPECT_EQ(wholeUndecoded, 0u);
    EXPECT_GT(touchedUndecoded, 0u);
    EXPECT_NE(whole, ReadWholeFile(path));  // the trees grew
}

TEST_F(CanvasFileTest, CanvasWithoutTreesHasItsBackgroundFlagAt164)
{
    MCanvas canvas;
    canvas.CreateCanvas(nullptr, 2, 1, 0x00ABCDEF, 0, MImage{}, 0);
    canvas.backgroundImagePath = "/x";
    const std::string bytes = CanvasBytes(canvas);
    EXPECT_EQ(bytes.substr(0, 16), std::string("velmoranoki_qob\0", 16));
    EXPECT_EQ(bytes.substr(16, 4), "\xCD\xCC\xCC\x3D");
    EXPECT_EQ(bytes.substr(20, 100), std::string(100, '\0'));
    EXPECT_EQ(bytes.substr(128, 8), std::string("\xEA\x07\x05\x00\x03\x00\x0E\x00", 8));
    EXPECT_EQ(bytes.substr(160, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes[164], 0);
    EXPECT_EQ(bytes.substr(165, 3), std::string("/x\0", 3));
    EXPECT_EQ(bytes.substr(165 + 260, 4), std::string("\xEF\xCD\xAB\x00", 4));
    EXPECT_EQ(bytes[164 + 365], 1);
    EXPECT_EQ(bytes.substr(164 + 366, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(CanvasFileTest, MagicIsComparedOverItsFifteenCharacters)
{
    std::string bytes = SavedFile();
    MCanvas canvas;
    bytes[15] = 'x';
    EXPECT_EQ(LoadBytes(canvas, bytes), 0);
    bytes[14] = 'Q';
    EXPECT_EQ(LoadBytes(canvas, bytes), -2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "このファイルはQOBファイルではありません。Load_QOB");
    EXPECT_EQ(platform.messages[0].caption, "エラー");
}

// Loading a refused file leaves the canvas exactly as it was.
class RefusedFileTest : public CanvasFileTest {
protected:
    void ExpectRefused(const std::string& bytes, int result, const std::string& message)
    {
        MCanvas canvas;
        canvas.CreateCanvas(nullptr, 2, 2, 0x00FFFFFF, 0, MImage{}, 3);
        canvas.slots[0].name = "current";
        canvas.currentCanvasPath = "/previous.qob";
        const std::string before = CanvasBytes(canvas);
        platform.messages.clear();
        window.commands.clear();
        EXPECT_EQ(LoadBytes(canvas, bytes, &window), result);
        EXPECT_EQ(CanvasBytes(canvas), before);
        EXPECT_EQ(canvas.slots[0].name, "current");
        EXPECT_EQ(canvas.currentCanvasPath, "/previous.qob");
        EXPECT_EQ(canvas.savedUnderName, 0);
        EXPECT_TRUE(window.commands.empty());
        ASSERT_FALSE(platform.messages.empty());
        if (!message.empty()) {
            EXPECT_EQ(platform.messages.back().text, message);
            EXPECT_EQ(platform.messages.size(), 1u);
        }
    }
};

TEST_F(RefusedFileTest, NewerVersion)
{
    std::string bytes = SavedFile();
    const float version = 0.11f;
    std::memcpy(bytes.data() + 16, &version, 4);
    ExpectRefused(bytes, -3,
                  "このQOBファイルを読み込むには、本体のバージョンアップが必要です。Load_QOB");
}

TEST_F(RefusedFileTest, FileCutAnywhere)
{
    const std::string bytes = SavedFile();
    // Every cut in the header and the fixed fields, then a stride through the trees and PNG.
    for (std::size_t cut = 0; cut < bytes.size(); cut += cut < 200 ? 1 : 37) {
        SCOPED_TRACE(cut);
        // Before the PNG's end the file is refused; the tree reader may speak for a cut tree.
        ExpectRefused(bytes.substr(0, cut), -1, "");
    }
}

TEST_F(RefusedFileTest, SlotIndexOutsideTheSlots)
{
    for (std::int32_t index : {100, -1, 1 << 30}) {
        std::string bytes = SavedFile();
        std::memcpy(bytes.data() + 164, &index, 4);
        ExpectRefused(bytes, -1, "このファイルには対応していません。Load_QOB");
    }
}

TEST_F(RefusedFileTest, TreeEntryCountBeyondTheSlots)
{
    std::string bytes = SavedFile();
    const std::int32_t count = 101;
    std::memcpy(bytes.data() + 160, &count, 4);
    ExpectRefused(bytes, -1, "このファイルには対応していません。Load_QOB");
}

TEST_F(RefusedFileTest, DamagedPng)
{
    std::string bytes = SavedFile();
    const std::size_t idat = bytes.rfind("IDAT");
    ASSERT_NE(idat, std::string::npos);
    bytes[idat + 6] = static_cast<char>(bytes[idat + 6] ^ 0x55);
    ExpectRefused(bytes, -1, "このファイルには対応していません。Load_QOB");
}

// libpng's hostile files whose chunks declare a gigabyte, as the canvas's picture: refused from a
// file and from a memory stream without allocating what the chunk declares.
TEST_F(RefusedFileTest, HugeChunksInTheCanvasPicture)
{
    const std::string saved = SavedFile();
    const std::size_t picture = saved.find("\x89PNG");
    ASSERT_NE(picture, std::string::npos);
    const std::string crashers = std::string(SYLVOSEER_TEST_DATA) + "/png/crashers/";
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(crashers)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("huge_", 0) != 0) {
            continue;
        }
        SCOPED_TRACE(name);
        std::string bytes = saved.substr(0, picture) + ReadWholeFile(entry.path().string());
        ExpectRefused(bytes, -1, "このファイルには対応していません。Load_QOB");
        MCanvas canvas;
        const FileHandle memory(fmemopen(bytes.data(), bytes.size(), "rb"));
        ASSERT_TRUE(memory);
        EXPECT_EQ(Load_QOB(nullptr, canvas, memory.get()), -1);
        EXPECT_EQ(canvas.treeLayer.pixels.length, 0);
        ++tried;
    }
    EXPECT_GE(tried, 19);
}

TEST_F(CanvasFileTest, LoadingMakesExactlyTheDrawsOfItsRecords)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    PlantSmallTree(canvas.slots[9], "elm", 4);
    canvas.slots[9].AddLeafItem(30, 6, 2, 0, 10);
    int expected = 0;
    for (MTree& tree : canvas.slots) {
        tree.EdaLenVariety = 2;
        tree.BuhinLenVariety = 3;
        expected += tree.status == 1 || tree.status == 2 ? RecordDraws(tree) : 0;
    }
    const std::string path = TempPath("three.qob");
    ASSERT_EQ(SaveKi3(nullptr, canvas, path), 0);
    ASSERT_GT(expected, 0);

    MCanvas loaded;
    constexpr std::uint32_t kSeed = 20261216;
    SeedRandom(kSeed);
    ASSERT_EQ(OpenCanvas(nullptr, loaded, path), 0);
    EXPECT_EQ(DrawsBetween(kSeed, RandomState()), expected);
}

TEST_F(CanvasFileTest, FileWithoutCanvasImageLoadsTheTreesOnly)
{
    MCanvas empty;
    PlantSmallTree(empty.slots[2], "elm", 0);
    const std::string bytes = CanvasBytes(empty);
    EXPECT_EQ(bytes.back(), 0);  // image flag 0 ends the file
    MCanvas canvas;
    canvas.slots[0].name = "current";
    canvas.slots[0].status = 1;
    ASSERT_EQ(LoadBytes(canvas, bytes, &window), 0);
    EXPECT_EQ(canvas.canvasExists, 0);
    EXPECT_EQ(canvas.slots[2].name, "elm");
    // A slot the file does not fill is emptied but keeps its tree (slot 0 stays on show).
    EXPECT_EQ(canvas.slots[0].status, 0);
    EXPECT_EQ(canvas.slots[0].name, "current");
    EXPECT_TRUE(window.commands.empty());
}

TEST_F(CanvasFileTest, VanishedBackgroundPictureGivesTheSolidColour)
{
    MCanvas original;
    MakeCanvas(original);
    std::filesystem::remove(backgroundPath);
    MCanvas canvas;
    ASSERT_EQ(LoadBytes(canvas, CanvasBytes(original), &window), 0);
    ASSERT_EQ(platform.messages.size(), 2u);  // the picture reader's, then the canvas's
    EXPECT_EQ(platform.messages[1].text, "背景画像を読み込めませんでした。");
    EXPECT_EQ(canvas.backgroundImageFlag, 0);
    EXPECT_EQ(canvas.backgroundLayer.pixels.data[0], 0x10);  // blue of 0x00102030
    EXPECT_EQ(canvas.canvasExists, 1);
    EXPECT_EQ(window.commands, std::vector<int>{kCommandWallpaper});
}

TEST_F(CanvasFileTest, DefaultFileIsWrittenWithoutNamingTheCanvas)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    const std::string programFolder = tempDir.string() + "/";
    ASSERT_EQ(SaveKi2(nullptr, canvas, programFolder), 0);
    EXPECT_EQ(ReadWholeFile(TempPath("default.qob")), CanvasBytes(canvas));
    EXPECT_EQ(canvas.savedUnderName, 0);
    EXPECT_EQ(std::filesystem::current_path(), tempDir);

    EXPECT_EQ(SaveKi2(nullptr, canvas, TempPath("missing") + "/"), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルのオープンに失敗しました。SaveKi2\n保存先のフォルダがありません。");
}

// Closing in the automatic mode: the canvas's own file gets the bytes of the default file just
// saved; without a default file to copy nothing is written and the canvas keeps its name.
TEST_F(CanvasFileTest, NamedFileTakesTheBytesOfTheDefaultFileJustSaved)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    const std::string programFolder = tempDir.string() + "/";
    ASSERT_EQ(SaveKi2(nullptr, canvas, programFolder), 0);
    ASSERT_EQ(SaveKi3FromDefault(nullptr, canvas, programFolder, TempPath("garden.qob")), 0);
    EXPECT_EQ(ReadWholeFile(TempPath("garden.qob")), CanvasBytes(canvas));
    EXPECT_EQ(canvas.currentCanvasPath, TempPath("garden.qob"));
    EXPECT_EQ(canvas.savedUnderName, 1);
    EXPECT_TRUE(platform.messages.empty());

    std::filesystem::remove(TempPath("default.qob"));
    EXPECT_EQ(SaveKi3FromDefault(nullptr, canvas, programFolder, TempPath("other.qob")), -1);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(TempPath("other.qob")));
    EXPECT_EQ(canvas.currentCanvasPath, TempPath("garden.qob"));
}

TEST_F(CanvasFileTest, FailedSaveKeepsTheOldFileAndTheCanvasName)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    EXPECT_EQ(SaveKi3(nullptr, canvas, TempPath("missing/garden.qob")), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "ファイルのオープンに失敗しました。SaveKi3\n保存先のフォルダがありません。");
    EXPECT_EQ(canvas.savedUnderName, 0);
    EXPECT_EQ(canvas.currentCanvasPath, "");
}

TEST_F(CanvasFileTest, StreamThatRefusesBytesIsReported)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    WriteWholeFile(TempPath("read-only.qob"), "");
    FileHandle readOnly = OpenStream(TempPath("read-only.qob"), "rb");
    EXPECT_EQ(WriteCanvas(nullptr, canvas, readOnly.get()), -1);
}

TEST_F(CanvasFileTest, OpeningAMissingFile)
{
    MCanvas canvas;
    EXPECT_EQ(OpenCanvas(nullptr, canvas, TempPath("missing.qob")), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "ファイルのオープンに失敗しました。SaveKi");
}

struct ExportCase {
    const char* name;
    int filterIndex;
    std::string head;       // the first bytes of the written file
    const char* extension;  // what the dialog adds to a name typed without one
};

class SaveDialogTest : public CanvasFileTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(SaveDialogTest, ChosenTypeDecidesTheWriter)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    std::filesystem::create_directory(tempDir / "out");
    // The filter decides the format and the extension: a name typed without one gets it.
    platform.saveAnswers.push_back({true, TempPath("out/picture"), GetParam().filterIndex});
    std::string folder = "/start";
    EXPECT_EQ(SaveCanvasAsDialog(&window, canvas, folder, kNothingRefused), 0);
    const std::string path = TempPath(std::string("out/picture.") + GetParam().extension);
    EXPECT_EQ(ReadWholeFile(path).substr(0, GetParam().head.size()), GetParam().head);
    EXPECT_EQ(std::filesystem::directory_iterator(tempDir / "out")->path(), path);
    EXPECT_EQ(folder, TempPath("out"));
    EXPECT_EQ(canvas.savedUnderName, GetParam().filterIndex == 1 ? 1 : 0);

    ASSERT_EQ(platform.saveRequests.size(), 1u);
    const FileDialogRequest& request = platform.saveRequests[0];
    EXPECT_EQ(request.title, "キャンバスを保存する");
    ASSERT_EQ(request.filters.size(), 4u);
    EXPECT_EQ(request.filters[1].description, "JPEG (*.JPG)");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialName, "");  // the canvas has no file of its own
    EXPECT_EQ(request.initialFolder, "/start");
    EXPECT_EQ(request.options, unsigned{kOverwritePrompt | kHideReadOnly});
}

INSTANTIATE_TEST_SUITE_P(
    Types, SaveDialogTest,
    ::testing::Values(ExportCase{"Canvas", 1, std::string("velmoranoki_qob\0", 16), "qob"},
                      ExportCase{"Jpeg", 2, "\xFF\xD8\xFF", "jpg"},
                      ExportCase{"Bmp", 3, "BM", "bmp"}, ExportCase{"Png", 4, "\x89PNG", "png"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CanvasFileTest, CancelledDialogsDoNothing)
{
    MCanvas canvas;
    std::string folder = "/start";
    EXPECT_EQ(SaveCanvasAsDialog(nullptr, canvas, folder, kNothingRefused), -1);
    EXPECT_EQ(OpenCanvasDialog(nullptr, folder), std::nullopt);
    EXPECT_EQ(folder, "/start");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CanvasFileTest, OpenDialogGivesTheChosenFileAndRemembersItsFolder)
{
    platform.openAnswers.push_back({true, TempPath("garden.qob"), 1});
    std::string folder;
    EXPECT_EQ(OpenCanvasDialog(&window, folder), TempPath("garden.qob"));
    EXPECT_EQ(folder, tempDir.string());
    ASSERT_EQ(platform.openRequests.size(), 1u);
    EXPECT_EQ(platform.openRequests[0].title, "キャンバス（.QOB）を開く");
    EXPECT_EQ(platform.openRequests[0].filters.size(), 1u);
}

// A refused name is answered with a message and the dialog again; the name proposed is the
// canvas's own file's, never a refused one.
TEST_F(CanvasFileTest, SaveDialogRefusesTheRefusedNamesAndAsksAgain)
{
    MCanvas canvas;
    MakeCanvas(canvas);
    const std::string automatic = TempPath("auto.qob");
    const RefusedSavePath refused = [&automatic](const std::string& path) {
        return path == automatic;
    };
    std::string folder;
    canvas.currentCanvasPath = automatic;
    platform.saveAnswers.push_back({true, automatic, 1});
    platform.saveAnswers.push_back({true, TempPath("mine.qob"), 1});
    EXPECT_EQ(SaveCanvasAsDialog(&window, canvas, folder, refused), 0);
    ASSERT_EQ(platform.saveRequests.size(), 2u);
    EXPECT_EQ(platform.saveRequests[0].initialName, "");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "このファイルはプログラムが自動で保存するファイルです。別のファイル名で保存して"
              "ください。");
    EXPECT_FALSE(std::filesystem::exists(automatic));
    EXPECT_EQ(canvas.currentCanvasPath, TempPath("mine.qob"));

    platform.saveAnswers.push_back({false, "", 1});
    EXPECT_EQ(SaveCanvasAsDialog(&window, canvas, folder, refused), -1);
    EXPECT_EQ(platform.saveRequests.back().initialName, "mine.qob");
}

}  // namespace
