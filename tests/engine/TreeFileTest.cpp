/*
 * Tests for the KI tree file code: WriteKiRecord, ReadKiRecord, LoadKi, SaveKi and the save/open
 * dialogs. The fixture writes trees to scratch files and reads them back, checks fields at fixed
 * byte offsets, and rebuilds older layouts from a version 0.2 record. It also feeds truncated or
 * damaged records and checks the return codes and the single error message each one reports. The
 * fake platform's message, request and answer lists connect the code under test to the assertions.
 * The dialog tests change the working folder, so SetUp saves it and TearDown restores it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/SampleTrees.h"
#include "engine/TreeFile.h"
#include "imaging/FileHandle.h"
#include "imaging/Random.h"
#include "platform/CommandTarget.h"
#include "support/TestPlatform.h"

namespace {

// The message every truncated or damaged body reports, the same text as most rows of the refusal
// tables below.
const std::string kUnsupported = "このファイルには対応していません。LoadKi";

// Reads a little-endian 32-bit value at offset, folding bytes from the highest address down; bytes
// 01 00 00 00 give 1. The caller must keep offset + 3 inside the string.
std::int32_t Field(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return static_cast<std::int32_t>(v);
}

// Writes value as four little-endian bytes, lowest byte first, so Field reads back the same
// number.
void SetField(std::string& bytes, std::size_t offset, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(u >> (8 * i));
    }
}

std::string IntBytes(std::int32_t v)
{
    std::string bytes(4, '\0');
    SetField(bytes, 0, v);
    return bytes;
}

// Stores the float's bit pattern, so a version number can be patched in exactly as the writer lays
// it out.
std::string FloatBytes(float v)
{
    return IntBytes(std::bit_cast<std::int32_t>(v));
}

// A version 0.2 record rewritten in the layout of an older version: 0.1 drops fileName, older
// files also drop EdaLenVariety and have a 45-byte gap after the name.
std::string OlderRecord(const std::string& v02, float version)
{
    // The magic (15 bytes), the replaced version float and the 260-byte name field are shared by
    // all layouts, so head is always 279 bytes.
    const std::string head = v02.substr(0, 15) + FloatBytes(version) + v02.substr(19, 260);
    // For 0.1, v02's bytes from 539 follow the name directly, so every later field moves down by
    // 260: LoopRate from 580 to 320 and EdaLenVariety from 585 to 325.
    if (version >= 0.1F) {
        return head + v02.substr(539);
    }
    // Keeps LoopRate and HeniFlag (v02 580..584) and skips EdaLenVariety (585..588), so 279 + 45 +
    // 5 + (N - 589) equals N - 260, the same size as the 0.1 layout.
    return head + std::string(45, '\0') + v02.substr(580, 5) + v02.substr(589);
}

// A command target that ignores commands, so the tests have an owner pointer to pass and can
// compare against the owner recorded with each message.
class Owner : public CommandTarget {
public:
    void HandleCommand(int /*command*/) override {}
};

// The ASSERTs return only from this helper, so a null part ends this comparison but the test keeps
// running.
void ExpectSamePart(const MPartImage* a, const MPartImage* b)
{
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->rootX, b->rootX);
    EXPECT_EQ(a->hueShift, b->hueShift);
    EXPECT_EQ(a->satJitter, b->satJitter);
    EXPECT_EQ(a->image.width, b->image.width);
    EXPECT_EQ(a->image.height, b->image.height);
    EXPECT_TRUE(std::equal(a->image.pixels.begin(), a->image.pixels.end(), b->image.pixels.begin(),
                           b->image.pixels.end()));
    EXPECT_TRUE(std::equal(a->mask.begin(), a->mask.end(), b->mask.begin(), b->mask.end()));
}

}  // namespace

class TreeFileTest : public TestPlatform {
protected:
    // Saves the working folder because the dialog tests move it to the chosen file's folder.
    void SetUp() override
    {
        TestPlatform::SetUp();
        previousFolder_ = std::filesystem::current_path();
    }
    void TearDown() override
    {
        std::filesystem::current_path(previousFolder_);
        TestPlatform::TearDown();
    }

    // Serialises a tree through WriteKiRecord and returns the bytes. Tests also use it to compare
    // whole trees before and after a refused read.
    std::string Record(const MTree& tree)
    {
        const std::string path = TempPath("record.bin");
        {
            // The handle lives in its own block so the stream is closed and flushed before the
            // file is read back.
            const FileHandle out = OpenStream(path, "wb");
            EXPECT_EQ(WriteKiRecord(tree, &owner, out.get()), 0);
        }
        return ReadWholeFile(path);
    }
    // Goes through LoadKi by path, so the file name is part of what is tested; ReadRecord below
    // reads the record from an open stream instead.
    int Load(const std::string& bytes, MTree& tree, const std::string& name = "in.ki")
    {
        const std::string path = TempPath(name);
        WriteWholeFile(path, bytes);
        return LoadKi(tree, &owner, path);
    }
    int ReadRecord(const std::string& bytes, MTree& tree)
    {
        const std::string path = TempPath("in.bin");
        WriteWholeFile(path, bytes);
        const FileHandle in = OpenStream(path, "rb");
        return ReadKiRecord(tree, &owner, in.get());
    }
    // Requires exactly one message, with the error caption and the fixture's owner, so a duplicate
    // report would fail too.
    void ExpectOneMessage(const std::string& text)
    {
        ASSERT_EQ(platform.messages.size(), 1U);
        EXPECT_EQ(platform.messages[0].text, text);
        EXPECT_EQ(platform.messages[0].caption, "エラー");
        EXPECT_EQ(platform.messages[0].owner, &owner);
    }

    Owner owner;
    std::filesystem::path previousFolder_;
};

TEST_F(TreeFileTest, Version02RecordPutsEveryFieldAtItsOffset)
{
    // Brush mode is used so the walker record carries its brush values and no branch part record
    // is written.
    const MTree tree = SampleTree(MWalker::kBrushMode);
    const std::string bytes = Record(tree);
    // A 15-byte magic, including its trailing NUL, then a 4-byte version float at 15.
    EXPECT_EQ(bytes.substr(0, 15), std::string("velmoranoki_ki\0", 15));
    EXPECT_EQ(bytes.substr(15, 4), "\xCD\xCC\x4C\x3E");
    // The default tree's name as the Windows program writes it (CP932), zeros after it.
    EXPECT_EQ(bytes.substr(19, 21),
              std::string("\x83\x49\x83\x4C\x83\x69\x83\x8F\x83\x7D\x83\x63\x83\x6F\x83\x7B"
                          "\x83\x5E\x83\x93\0",
                          21));
    // The 260-byte name field runs from 19 to 278, zero-filled after the name; the fileName field
    // starts at 279.
    EXPECT_EQ(bytes.substr(40, 239), std::string(239, '\0'));
    EXPECT_EQ(bytes.substr(279, 10), std::string("sample.ki\0", 10));
    // The 260-byte fileName field ends at 538 and 41 zero bytes follow it, so LoopRate sits at 580
    // and the one-byte HeniFlag at 584.
    EXPECT_EQ(bytes.substr(539, 41), std::string(41, '\0'));
    EXPECT_EQ(Field(bytes, 580), tree.LoopRate);
    EXPECT_EQ(bytes[584], 1);  // HeniFlag
    // Thirteen 4-byte fields from 585; index 10, at 625, is the item count (3 for the sample
    // tree), and startX and startY end at 636.
    const std::vector<std::int32_t> ints{tree.EdaLenVariety,
                                         tree.Type,
                                         tree.GrowSpeed,
                                         tree.StepOfPosition,
                                         tree.StepVariance,
                                         tree.SpreadRate,
                                         tree.SpreadNumRate,
                                         tree.HeniRate,
                                         tree.BuhinLenVariety,
                                         tree.status,
                                         3,
                                         tree.startX,
                                         tree.startY};
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(Field(bytes, 585 + 4 * i), ints[i]) << "field at " << 585 + 4 * i;
    }
    EXPECT_EQ(bytes.substr(637, 4), std::string(4, '\x01'));  // partHeld
    EXPECT_EQ(Field(bytes, 641), 1);                          // programPos
    // 100 zero bytes, then the items from 745, each 40 bytes. The checks below read the second
    // item's op and the value at +24 in it, and the value at +8 in the third item.
    EXPECT_EQ(bytes.substr(645, 100), std::string(100, '\0'));
    EXPECT_EQ(Field(bytes, 745 + 40), OpLeaf);
    EXPECT_EQ(Field(bytes, 745 + 40 + 24), -45);
    EXPECT_EQ(Field(bytes, 745 + 80 + 8), 9);
    // Walker record with the brush values (88 bytes), then the first part record's head: twenty
    // zero bytes and alphaLevel.
    EXPECT_EQ(Field(bytes, 745 + 120 + 20), MWalker::kBrushMode);
    EXPECT_EQ(Field(bytes, 745 + 120 + 88 + 20), 211);
}

// A stamping walker drops the brush values and writes an extra part record for the branch.
TEST_F(TreeFileTest, OnlyAStampingWalkerWritesTheBranchPart)
{
    const MTree brushTree = SampleTree(MWalker::kBrushMode);
    MTree stampTree = SampleTree(MWalker::kStampMode);
    const std::string withoutEda = Record(brushTree);
    const std::string withEda = Record(stampTree);
    // The stamping walker's record lacks the 24 brush bytes but adds the branch part record.
    EXPECT_EQ(Field(withEda, 745 + 120 + 20), MWalker::kStampMode);
    // The brush tree minus its 24 brush bytes is the size with no branch record, so the remaining
    // difference is the branch record's length.
    const std::size_t edaRecord = withEda.size() - (withoutEda.size() - 24);
    EXPECT_GT(edaRecord, 68U + 12 + 8);
    // The branch record starts edaRecord bytes from the end, and its alphaLevel lies 20 bytes in,
    // as in the other part records.
    EXPECT_EQ(Field(withEda, withEda.size() - edaRecord + 20), 214);
}

// Each walker mode is checked by writing, reading and writing again; identical bytes show that
// every written field was restored.
TEST_F(TreeFileTest, RoundTripRestoresTheTreeAndWritesTheSameBytes)
{
    for (const int mode : {MWalker::kBrushMode, MWalker::kStampMode}) {
        const MTree original = SampleTree(mode);
        const std::string bytes = Record(original);
        MTree loaded;
        ASSERT_EQ(ReadRecord(bytes, loaded), 0);
        EXPECT_EQ(Record(loaded), bytes);
        EXPECT_EQ(loaded.name, original.name);
        EXPECT_EQ(loaded.hasHanaItem, 1);
        EXPECT_EQ(loaded.hasHappaItem, 1);
        EXPECT_EQ(loaded.partHeld, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
        if (mode == MWalker::kBrushMode) {
            EXPECT_EQ(loaded.Eda.brush.shape, 1);
            EXPECT_EQ(loaded.Eda.brush.density, 90);
        }
        for (const PartSlot slot : {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa}) {
            ExpectSamePart(loaded.SlotImage(slot), original.SlotImage(slot));
        }
        if (mode == MWalker::kStampMode) {
            ExpectSamePart(loaded.SlotImage(PartSlot::Eda), original.SlotImage(PartSlot::Eda));
        } else {
            // A brush-mode tree still has a branch slot after loading, but its image is empty.
            ASSERT_NE(loaded.SlotImage(PartSlot::Eda), nullptr);
            EXPECT_EQ(loaded.SlotImage(PartSlot::Eda)->image.width, 0);
        }
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(TreeFileTest, OlderVersionsReadTheirOwnLayouts)
{
    // The defaults are used with items 1 and 2 set to length 0, so no length jitter is drawn and
    // the items read back exactly.
    MTree source = SampleTree();
    source.EdaLenVariety = 7;
    source.items[1].length = 0;  // keep the lengths out of the jitter
    source.items[2].length = 0;
    const std::string v02 = Record(source);
    // Both older layouts: itemCount at 365, programPos at 381, the items from 485; version 0.1
    // has EdaLenVariety at 325, the older files LoopRate at 324 and HeniFlag at 328.
    for (const float version : {0.1F, 0.05F}) {
        const std::string older = OlderRecord(v02, version);
        // Both older layouts are 260 bytes shorter than v02, which moves the item count from 625
        // to 365 and the items from 745 to 485.
        EXPECT_EQ(older.size(), v02.size() - 260);
        EXPECT_EQ(Field(older, 365), 3);
        EXPECT_EQ(Field(older, 381), 1);
        EXPECT_EQ(Field(older, 485), OpBranch);
        EXPECT_EQ(Field(older, 485 + 40 + 24), -45);
    }
    EXPECT_EQ(Field(OlderRecord(v02, 0.1F), 325), 7);
    EXPECT_EQ(Field(OlderRecord(v02, 0.05F), 324), source.LoopRate);
    EXPECT_EQ(OlderRecord(v02, 0.05F)[328], 1);

    // Version 0.1 stores no fileName, so the value already in the tree must survive the read.
    MTree v01;
    v01.fileName = "kept.ki";
    ASSERT_EQ(ReadRecord(OlderRecord(v02, 0.1F), v01), 0);
    EXPECT_EQ(v01.fileName, "kept.ki");
    EXPECT_EQ(v01.EdaLenVariety, 7);
    EXPECT_EQ(v01.StepVariance, source.StepVariance);
    EXPECT_EQ(v01.items.size(), 3U);
    EXPECT_EQ(v01.items[2].partAngle, 30);

    MTree v005;
    ASSERT_EQ(ReadRecord(OlderRecord(v02, 0.05F), v005), 0);
    // Files older than 0.1 have no EdaLenVariety, and the reader fills it from BuhinLenVariety.
    EXPECT_EQ(v005.EdaLenVariety, source.BuhinLenVariety);
    EXPECT_EQ(v005.LoopRate, source.LoopRate);
    EXPECT_EQ(v005.HeniFlag, 1);
    EXPECT_EQ(v005.Type, source.Type);
    EXPECT_EQ(v005.programPos, source.programPos);
    EXPECT_EQ(v005.items[0].endY, 351);
    EXPECT_TRUE(platform.messages.empty());
}

// One way to damage a record. expected is ReadKiRecord's return code; LoadKi returns -1 for every
// row.
struct Refusal {
    const char* name;
    std::size_t offset;  // where the bytes are changed; the file is cut there when `cut`
    std::string replacement;
    bool cut;
    int expected;
    const char* message;
};

class TreeFileRefusalTest : public TreeFileTest, public ::testing::WithParamInterface<Refusal> {};

// Each damaged record is read twice, through LoadKi by path and through ReadKiRecord on a stream.
// Both must leave a stamp-mode tree byte-for-byte unchanged and report one message.
TEST_P(TreeFileRefusalTest, RefusesWithItsMessageAndLeavesTheTree)
{
    const Refusal& c = GetParam();
    std::string bytes = Record(SampleTree());
    if (c.cut) {
        bytes.resize(c.offset);
    } else {
        bytes.replace(c.offset, c.replacement.size(), c.replacement);
    }
    MTree tree = SampleTree(MWalker::kStampMode);
    const std::string before = Record(tree);
    EXPECT_EQ(Load(bytes, tree), -1);
    EXPECT_EQ(Record(tree), before);
    ExpectOneMessage(c.message);
    EXPECT_EQ(platform.messages[0].file, TempPath("in.ki"));  // the message names the file

    // The message list is cleared so ExpectOneMessage checks only the stream read.
    platform.messages.clear();
    EXPECT_EQ(ReadRecord(bytes, tree), c.expected);
    ExpectOneMessage(c.message);
}

// Header damage: a file cut inside or right after the magic, a wrong 14th magic byte (code -2) and
// a version newer than 0.2 (code -3).
INSTANTIATE_TEST_SUITE_P(
    Headers, TreeFileRefusalTest,
    ::testing::Values(
        Refusal{"TenBytes", 10, "", true, -1, "このファイルには対応していません。LoadKi"},
        Refusal{"MagicOnly", 15, "", true, -1, "このファイルには対応していません。LoadKi"},
        Refusal{"FourteenthCharacter", 13, "I", false, -2,
                "このファイルはKIファイルではありません。LoadKi"},
        Refusal{"Version03", 15, FloatBytes(0.3F), false, -3,
                "このKIファイルを読み込むには、本体のバージョンアップが必要です。LoadKi"}),
    [](const auto& row) { return std::string(row.param.name); });

// Body damage: cuts inside the name and the items, and out-of-range counts and sizes. 625 is the
// item count; 1021, 1025 and 1029 are the fields of the hana image header that the row names refer
// to.
INSTANTIATE_TEST_SUITE_P(
    HostileBodies, TreeFileRefusalTest,
    ::testing::Values(
        Refusal{"CutInName", 100, "", true, -1, "このファイルには対応していません。LoadKi"},
        Refusal{"CutInItems", 800, "", true, -1, "このファイルには対応していません。LoadKi"},
        Refusal{"HugeItemCount", 625, IntBytes(-1), false, -1,
                "このファイルには対応していません。LoadKi"},
        Refusal{"ItemCountBeyondFile", 625, IntBytes(1 << 16), false, -1,
                "このファイルには対応していません。LoadKi"},
        // The hana image block's header starts at 745 + 120 + 88 + 68.
        Refusal{"NegativeImageWidth", 1021, IntBytes(-5), false, -1,
                "このファイルには対応していません。LoadKi"},
        Refusal{"ImageBitsBeyondFile", 1029, IntBytes(0x7FFFFFFF), false, -1,
                "このファイルには対応していません。LoadKi"},
        Refusal{"ImageMoreBytesThanBits", 1025, IntBytes(1 << 28), false, -1,
                "このファイルには対応していません。LoadKi"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every prefix of a stamp-mode record, from empty to one byte short, must fail with -1. The same
// tree is reused, so any partial write from an earlier cut would show up in a later comparison.
TEST_F(TreeFileTest, EveryCutOfARecordIsRefused)
{
    const std::string bytes = Record(SampleTree(MWalker::kStampMode));
    MTree tree = SampleTree();
    const std::string before = Record(tree);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        platform.messages.clear();
        // In memory: the stream's length is then unknown to the reader, which must still stop.
        std::string head = bytes.substr(0, cut);
        const FileHandle in(fmemopen(head.data(), head.size(), "rb"));
        ASSERT_EQ(ReadKiRecord(tree, &owner, in.get()), -1) << "cut at " << cut;
        ASSERT_EQ(Record(tree), before) << "cut at " << cut;
        ASSERT_EQ(platform.messages.size(), 1U);
        EXPECT_EQ(platform.messages[0].text, kUnsupported);
    }
}

TEST_F(TreeFileTest, DamagedPlaneBlockIsRefused)
{
    std::string bytes = Record(SampleTree());
    // The plane block follows the image block: its 12-byte header, the 512-byte count table and
    // bits / 8 + 3 payload bytes.
    const std::size_t plane = 1021 + 12 + 512 + Field(bytes, 1029) / 8 + 3;
    ASSERT_EQ(Field(bytes, plane), 5 * 4);  // the hana mask's byte count
    // A 1 << 20 byte count for a 20-byte mask must be refused rather than read.
    SetField(bytes, plane, 1 << 20);
    MTree tree;
    EXPECT_EQ(ReadRecord(bytes, tree), -1);
    ExpectOneMessage(kUnsupported);
}

TEST_F(TreeFileTest, OutsizedBrushValuesLoadWithoutStorage)
{
    std::string bytes = Record(SampleTree());
    // The brush values follow the walker's eleven fields and its 20 reserved bytes.
    SetField(bytes, 745 + 120 + 64, 1 << 30);
    SetField(bytes, 745 + 120 + 68, 1 << 30);
    MTree tree;
    ASSERT_EQ(ReadRecord(bytes, tree), 0);
    EXPECT_FALSE(tree.Eda.brush.HasStorage());
}

TEST_F(TreeFileTest, LengthJitterDrawsTheSignFirstAndStaysAboveZero)
{
    // Stamp mode is used so the brush draws no random numbers and only the length jitter consumes
    // them.
    MTree source = SampleTree(MWalker::kStampMode);  // no brush draws
    source.EdaLenVariety = 10;
    source.BuhinLenVariety = 3;
    source.AddBranchItem(0, 3, 0, 5);
    source.AddLeafItem(0, 0, 3, 0, 45);
    const std::string bytes = Record(source);
    // Each seed replays the expected rule: item 0 and items with length 0 or less are skipped, the
    // sign comes from the low bit of the first draw, the amount is the next draw modulo the
    // variety, and the result is at least 1.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        SeedRandom(seed);
        std::vector<std::int32_t> expected;
        for (const MGrowItem& item : source.items) {
            if (&item == &source.items[0] || item.length <= 0) {
                expected.push_back(item.length);
                continue;
            }
            const int sign = (NextRandom() & 1) != 0 ? 1 : -1;
            // Branch items use EdaLenVariety (10); other items use BuhinLenVariety (3).
            const int variety = item.op == OpBranch ? 10 : 3;
            expected.push_back(std::max(1, item.length + sign * (NextRandom() % variety)));
        }
        MTree tree;
        SeedRandom(seed);
        ASSERT_EQ(ReadRecord(bytes, tree), 0);
        std::vector<std::int32_t> lengths;
        for (const MGrowItem& item : tree.items) {
            lengths.push_back(item.length);
        }
        EXPECT_EQ(lengths, expected) << "seed " << seed;
        // Item 3 has length 3 and variety 10, so it can move by up to 9: max(1, 3 - 9) = 1 and 3 +
        // 9 = 12 give the bounds.
        EXPECT_GE(lengths[3], 1);
        EXPECT_LE(lengths[3], 12);
        EXPECT_EQ(lengths[4], 0);
    }
}

// With a variety of zero or less, each eligible item still draws its sign but no amount, and its
// length is unchanged.
TEST_F(TreeFileTest, VarietyOfZeroOrLessDrawsOnlyTheSign)
{
    for (const std::int32_t variety : {0, -5}) {
        MTree source = SampleTree(MWalker::kStampMode);
        source.EdaLenVariety = variety;
        source.BuhinLenVariety = variety;
        source.AddBranchItem(0, 3, 0, 5);
        const std::string bytes = Record(source);
        // The expected generator state comes from seed 9 after exactly three draws, one for each
        // of items 1, 2 and 3.
        SeedRandom(9);
        NextRandom();
        NextRandom();
        NextRandom();
        const std::uint32_t afterThreeDraws = RandomState();
        MTree tree;
        SeedRandom(9);
        ASSERT_EQ(ReadRecord(bytes, tree), 0);
        EXPECT_EQ(RandomState(), afterThreeDraws);  // items 1, 2 and 3 have positive lengths
        EXPECT_EQ(tree.items[1].length, 5);
        EXPECT_EQ(tree.items[3].length, 3);
    }
}

// An item count of zero empties the destination's items but leaves the flags it already held, here
// 1 and 0.
TEST_F(TreeFileTest, EmptyProgramKeepsTheItemFlags)
{
    MTree source = SampleTree();
    source.ClearProgram();
    MTree tree;
    tree.hasHanaItem = 1;
    tree.hasHappaItem = 0;
    tree.AddBranchItem(0, 0, 0, 0);
    ASSERT_EQ(ReadRecord(Record(source), tree), 0);
    EXPECT_EQ(tree.itemCount(), 0U);
    EXPECT_EQ(tree.hasHanaItem, 1);
    EXPECT_EQ(tree.hasHappaItem, 0);
}

TEST_F(TreeFileTest, LoadKiNamesTheTreeAfterItsFileUnlessTheFileStoresAName)
{
    MTree source = SampleTree();
    const std::string v02 = Record(source);
    MTree tree;
    // A 0.1 record stores no fileName, so LoadKi sets it to the loaded file's name converted to
    // CP932. The current tree file name and path follow the file that was loaded.
    ASSERT_EQ(Load(OlderRecord(v02, 0.1F), tree, "松.ki"), 0);
    EXPECT_EQ(tree.fileName, Utf8ToCp932("松.ki"));
    EXPECT_EQ(CurrentTreeFileName(), "松.ki");
    EXPECT_EQ(CurrentTreeFilePath(), TempPath("松.ki"));

    // A v02 record keeps its stored fileName, but the current file name still follows the path
    // that was loaded.
    ASSERT_EQ(Load(v02, tree, "other.ki"), 0);
    EXPECT_EQ(tree.fileName, "sample.ki");
    EXPECT_EQ(CurrentTreeFileName(), "other.ki");

    MTree refused;
    refused.fileName = "before.ki";
    // 14 bytes, shorter than the magic: the load is refused, and both the tree's fileName and the
    // current file name stay as they were.
    EXPECT_EQ(Load("velmoranoki_kI", refused, "short.ki"), -1);
    EXPECT_EQ(refused.fileName, "before.ki");
    EXPECT_EQ(CurrentTreeFileName(), "other.ki");
    EXPECT_TRUE(platform.messages.size() == 1 && platform.messages[0].text == kUnsupported);
}

TEST_F(TreeFileTest, MissingFilesAndFoldersAreReported)
{
    MTree tree = SampleTree();
    EXPECT_EQ(LoadKi(tree, &owner, TempPath("absent.ki")), -1);
    ExpectOneMessage("ファイルのオープンに失敗しました。LoadKi");
    platform.messages.clear();
    // A save into a folder that does not exist fails to open, and the message adds a line saying
    // the folder is missing.
    EXPECT_EQ(SaveKi(tree, &owner, TempPath("no-such-folder/tree.ki")), -1);
    ExpectOneMessage("ファイルのオープンに失敗しました。SaveKi\n保存先のフォルダがありません。");
}

TEST_F(TreeFileTest, SaveKiReplacesTheFileWhole)
{
    const std::string path = TempPath("tree.ki");
    WriteWholeFile(path, "old contents");
    const MTree tree = SampleTree();
    ASSERT_EQ(SaveKi(tree, &owner, path), 0);
    EXPECT_EQ(ReadWholeFile(path), Record(tree));
    // Two entries: the saved tree and record.bin, written by Record for the comparison, so SaveKi
    // left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir),
                            std::filesystem::directory_iterator()),
              2);  // the tree and the record written for comparison, no temporary left
}

TEST_F(TreeFileTest, ASaveThatCannotReplaceItsTargetLeavesItAndLeavesNoTemporary)
{
    // A folder in the way of the rename: the temporary file is written, then cannot replace it.
    std::filesystem::create_directories(tempDir / "tree.ki");
    WriteWholeFile(TempPath("tree.ki/inside"), "kept");
    // The target path is a folder, so the save fails with the write error and the same-name-folder
    // line, and the folder's contents are untouched.
    EXPECT_EQ(SaveKi(SampleTree(), &owner, TempPath("tree.ki")), -1);
    ExpectOneMessage("ファイルの書き込みに失敗しました。SaveKi\n同じ名前のフォルダがあります。");
    EXPECT_EQ(ReadWholeFile(TempPath("tree.ki/inside")), "kept");
    // The only entry left is the folder, so the temporary file was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(TreeFileTest, SaveTreeDialogAsksWithTheTreeFilterAndRemembersTheFolder)
{
    std::filesystem::create_directories(tempDir / "trees");
    std::string folder = "/start";
    const MTree tree = SampleTree();
    // No answer is queued, so the dialog is cancelled: the call returns -1, writes nothing and
    // leaves folder unchanged.
    EXPECT_EQ(SaveTreeDialog(tree, &owner, folder), -1);
    EXPECT_EQ(folder, "/start");
    ASSERT_EQ(platform.saveRequests.size(), 1U);
    const FileDialogRequest& request = platform.saveRequests[0];
    EXPECT_EQ(request.title, "樹を保存する");
    ASSERT_EQ(request.filters.size(), 1U);
    EXPECT_EQ(request.filters[0].description, "Ki (*.KI)");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialName, "sample.ki");  // the tree's file name
    EXPECT_EQ(request.initialFolder, "/start");
    EXPECT_EQ(request.options, kHideReadOnly | kOverwritePrompt);
    EXPECT_EQ(request.owner, &owner);

    const std::string path = (tempDir / "trees" / "saved.ki").string();
    platform.saveAnswers.push_back({true, path, 1});
    // An accepted answer writes the file, sets folder to the chosen file's folder and makes it the
    // working folder.
    EXPECT_EQ(SaveTreeDialog(tree, &owner, folder), 0);
    EXPECT_EQ(ReadWholeFile(path), Record(tree));
    EXPECT_EQ(folder, (tempDir / "trees").string());
    EXPECT_EQ(std::filesystem::current_path(), tempDir / "trees");
}

TEST_F(TreeFileTest, SaveDialogProposesTheFileNameElseTheNameElseDefault)
{
    struct Case {
        std::string fileName, name, proposed;
    };
    // The proposed name is the tree's fileName if set; otherwise its name with "/" replaced by "_"
    // plus ".ki"; otherwise "default.ki".
    for (const Case& c :
         {Case{"oak.KI", "x", "oak.KI"}, Case{"", Utf8ToCp932("松の木"), "松の木.ki"},
          Case{"", "a/b", "a_b.ki"}, Case{"", "", "default.ki"}}) {
        MTree tree = SampleTree();
        tree.fileName = c.fileName;
        tree.name = c.name;
        std::string folder;
        platform.saveRequests.clear();
        EXPECT_EQ(SaveTreeDialog(tree, &owner, folder), -1);
        ASSERT_EQ(platform.saveRequests.size(), 1U);
        EXPECT_EQ(platform.saveRequests[0].initialName, c.proposed);
    }
}

TEST_F(TreeFileTest, SaveDialogRefusesABareExtensionAndCompletesATypedName)
{
    // Two answers are queued: the bare ".ki" is refused and the dialog asked again, then "mine" is
    // saved with ".ki" added.
    platform.saveAnswers.push_back({true, TempPath(".ki"), 1});
    platform.saveAnswers.push_back({true, TempPath("mine"), 1});
    std::string folder;
    EXPECT_EQ(SaveTreeDialog(SampleTree(), &owner, folder), 0);
    EXPECT_EQ(platform.refusedNames, std::vector<std::string>{TempPath(".ki")});
    EXPECT_FALSE(std::filesystem::exists(TempPath(".ki")));
    EXPECT_EQ(ReadWholeFile(TempPath("mine.ki")), Record(SampleTree()));
}

TEST_F(TreeFileTest, OpenTreeDialogLoadsTheChosenFile)
{
    const std::string path = TempPath("chosen.ki");
    ASSERT_EQ(SaveKi(SampleTree(), &owner, path), 0);
    std::string folder;
    MTree tree;
    // With no queued answer the open dialog is cancelled, returns -1 and leaves the tree empty.
    EXPECT_EQ(OpenTreeDialog(tree, &owner, folder), -1);
    EXPECT_EQ(tree.itemCount(), 0U);
    ASSERT_EQ(platform.openRequests.size(), 1U);
    EXPECT_EQ(platform.openRequests[0].title, "樹ファイルを開く");
    EXPECT_EQ(platform.openRequests[0].initialName, "");

    platform.openAnswers.push_back({true, path, 1});
    // Loading the chosen file restores its three items, sets folder to its folder and records it
    // as the current tree file.
    EXPECT_EQ(OpenTreeDialog(tree, &owner, folder), 0);
    EXPECT_EQ(tree.itemCount(), 3U);
    EXPECT_EQ(folder, tempDir.string());
    EXPECT_EQ(CurrentTreeFilePath(), path);
}
