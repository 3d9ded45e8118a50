/*
 * Tests the compressed block format: a plane block is a little-endian byte count and bit count, a
 * table of 256 big-endian 16-bit symbol counts, and the Huffman-coded payload, while an image
 * block puts width and height before the bit count. Blocks are written to and read from one
 * temporary file through the fixture's helpers, and a reader must consume exactly its own block so
 * the next one or EOF follows. Results are the byte count on success, -1 for an empty or unusable
 * header, -2 for damaged content and -3 for a stream that refuses writes; failed reads in these
 * cases leave the target's size and bytes as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "imaging/CompressedBlocks.h"
#include "imaging/HuffmanCodec.h"
#include "support/TestPlatform.h"

namespace {

struct FileCloser {
    // unique_ptr skips the deleter for a null pointer, so a failed fopen gives an empty File and
    // fclose never sees null.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes the low byte first whatever the host's order, as the block header fields are stored:
// Int32(11) equals a plane block's first four bytes below.
std::string Int32(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
            static_cast<char>(u >> 24)};
}

void FillRandom(std::uint8_t* begin, std::uint8_t* end, unsigned seed)
{
    std::mt19937 gen(seed);
    // Only seven values appear (0 to 222 in steps of 37), so the data has few symbols, and the
    // fixed seed makes every run identical.
    std::generate(begin, end, [&gen] { return static_cast<std::uint8_t>(gen() % 7 * 37); });
}

class CompressedBlocksTest : public TestPlatform {
protected:
    // All helpers use the one file block.bin; "wb" truncates it.
    File Open(const char* mode) { return File(std::fopen(TempPath("block.bin").c_str(), mode)); }
    std::string Written() { return ReadWholeFile(TempPath("block.bin")); }
    void Store(const std::string& bytes) { WriteWholeFile(TempPath("block.bin"), bytes); }

    // A plane block written through the writer, as the bytes of the file.
    std::string PlaneBlockOf(const std::string& text)
    {
        MBytes plane;
        plane.Allocate(static_cast<std::int32_t>(text.size()));
        std::copy(text.begin(), text.end(), plane.begin());
        auto file = Open("wb");
        WritePlaneBlock(plane, file.get());
        // Closing here flushes the writes before Written reads the file back.
        file.reset();
        return Written();
    }
};

TEST_F(CompressedBlocksTest, AbracadabraPlaneBlockIsByteExact)
{
    // The 11 bytes of abracadabra, with counts a 5, b 2, r 2, c 1, d 1, give 23 code bits.
    std::string expected = Int32(11) + Int32(23);
    std::string table(512, '\0');
    // Counts are 16-bit big-endian, two bytes per byte value, so a count below 256 sits in the
    // second byte of its pair.
    table[2 * 'a' + 1] = 5;
    table[2 * 'b' + 1] = 2;
    table[2 * 'r' + 1] = 2;
    table[2 * 'c' + 1] = 1;
    table[2 * 'd' + 1] = 1;
    // The payload is bits / 8 + 3 bytes: 23 / 8 = 2, so five bytes, three holding the 23 code bits
    // and two zero.
    expected += table + std::string("\x5D\xAC\x5C\x00\x00", 5);
    EXPECT_EQ(PlaneBlockOf("abracadabra"), expected);

    auto file = Open("rb");
    MBytes plane;
    EXPECT_EQ(ReadPlaneBlock(plane, file.get()), 11);
    EXPECT_EQ(std::string(plane.begin(), plane.end()), "abracadabra");
    // The reader must stop exactly at the end of the block.
    EXPECT_EQ(std::fgetc(file.get()), EOF);
}

// Blocks met before are remembered, but only ever for the very same bytes: a block written again
// gives the same bytes, and a block read after one that differs from it in one payload bit
// decodes as it would on its own.
TEST_F(CompressedBlocksTest, BlocksMetAgainGiveWhatTheirOwnBytesGive)
{
    const std::string good = PlaneBlockOf("abracadabra");
    // Writing the same plane again must give the same bytes, whether or not a remembered result is
    // reused.
    EXPECT_EQ(PlaneBlockOf("abracadabra"), good);
    MBytes plane;
    {
        auto file = Open("rb");
        ASSERT_EQ(ReadPlaneBlock(plane, file.get()), 11);
    }
    // The first code bit: 'a' (code 0) becomes a longer code, and the rest shifts.
    std::string changed = good;
    // Offset 8 + 512 is the first payload byte, past the two counts and the table.
    changed[8 + 512] = static_cast<char>(changed[8 + 512] ^ 0x80);
    Store(changed);
    auto file = Open("rb");
    const int count = ReadPlaneBlock(plane, file.get());
    std::vector<std::uint8_t> alone(11);
    const std::vector<std::uint8_t> coded(changed.begin() + 8, changed.end());
    // HuffDecode applied to the table and payload alone, with the header's bit count, is the
    // reference the reader's result must match.
    EXPECT_EQ(count, HuffDecode(alone, coded, 23));
    EXPECT_NE(std::string(plane.begin(), plane.end()), "abracadabra");
    EXPECT_TRUE(std::equal(plane.begin(), plane.end(), alone.begin(), alone.end()));
}

TEST_F(CompressedBlocksTest, CodeEndingOnAByteBoundaryKeepsThreeZeroBytes)
{
    // Two values of one bit each: sixteen bytes are exactly two bytes of code.
    const std::string block = PlaneBlockOf("aabbaabbaabbabab");
    // The payload is 16 / 8 + 3 = 5 bytes: two of code and three zero.
    ASSERT_EQ(block.size(), 8u + 512 + 2 + 3);
    EXPECT_EQ(block.substr(4, 4), Int32(16));
    EXPECT_EQ(block.substr(block.size() - 3), std::string(3, '\0'));
    auto file = Open("rb");
    MBytes plane;
    EXPECT_EQ(ReadPlaneBlock(plane, file.get()), 16);
    EXPECT_EQ(std::string(plane.begin(), plane.end()), "aabbaabbaabbabab");
}

TEST_F(CompressedBlocksTest, OneValuedPlaneTakesOneBitPerByte)
{
    MBytes mask;
    mask.AllocateFilled(70000, 255);  // also beyond the 16-bit count limit
    {
        auto file = Open("wb");
        EXPECT_EQ(WritePlaneBlock(mask, file.get()), 70000);
    }
    const std::string block = Written();
    // One bit per byte gives 70000 / 8 = 8750 code bytes, plus the three extra.
    EXPECT_EQ(block.size(), 8u + 512 + 70000 / 8 + 3);
    // 70000 halved once fits 16 bits.
    EXPECT_EQ(block.substr(8 + 2 * 255, 2), "\x88\xB8");
    auto file = Open("rb");
    MBytes read;
    EXPECT_EQ(ReadPlaneBlock(read, file.get()), 70000);
    ASSERT_EQ(read.length, 70000);
    EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](auto b) { return b == 255; }));
}

TEST_F(CompressedBlocksTest, EmptyBlocksAreZeroHeadersThatReadersSkip)
{
    {
        auto file = Open("wb");
        // Empty inputs write all-zero headers, 12 bytes for an image and 8 for a plane, and return
        // -1; the trailing X shows where they end.
        EXPECT_EQ(WriteImageBlock(MImage{}, file.get()), -1);
        EXPECT_EQ(WritePlaneBlock(MBytes{}, file.get()), -1);
        std::fputc('X', file.get());
    }
    EXPECT_EQ(Written(), std::string(20, '\0') + "X");

    MImage image;
    image.SetSizeFilled(2, 2, 9);
    MBytes plane;
    plane.AllocateFilled(3, 4);
    auto file = Open("rb");
    // The readers consume those zero headers, return -1 and leave the filled image and plane as
    // they were.
    EXPECT_EQ(ReadImageBlock(image, file.get()), -1);
    EXPECT_EQ(ReadPlaneBlock(plane, file.get()), -1);
    EXPECT_EQ(std::fgetc(file.get()), 'X');
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.pixels.data[0], 9);
    EXPECT_EQ(plane.length, 3);
}

TEST_F(CompressedBlocksTest, ImageBlockWithWidthZeroConsumesItsHeaderOnly)
{
    Store(Int32(0) + Int32(5) + Int32(40) + "rest");
    MImage image;
    image.SetSizeFilled(3, 1, 1);
    image.path = "kept";
    auto file = Open("rb");
    EXPECT_EQ(ReadImageBlock(image, file.get()), -1);
    // Only width, height and bit count, 12 bytes, are consumed; "rest" stays unread.
    EXPECT_EQ(std::ftell(file.get()), 12);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.path, "kept");
}

// Odd widths need row fill; the fill bytes are coded with the pixels and come back as written.
class ImageRoundTripTest : public CompressedBlocksTest,
                           public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ImageRoundTripTest, ImageThenMaskReadBackInStep)
{
    // Image and mask go into one file, so a reader taking too many or too few bytes throws off the
    // block after it.
    const auto [width, height] = GetParam();
    MImage image;
    image.SetSize(width, height);
    FillRandom(image.pixels.begin(), image.pixels.end(), 42);
    MBytes mask;
    mask.Allocate(width * height);
    FillRandom(mask.begin(), mask.end(), 43);
    {
        auto file = Open("wb");
        EXPECT_GT(WriteImageBlock(image, file.get()), 0);
        EXPECT_GT(WritePlaneBlock(mask, file.get()), 0);
    }
    MImage readImage;
    readImage.path = "untouched";
    MBytes readMask;
    auto file = Open("rb");
    // Success returns the bytes decoded, which equal the padded pixel buffer, row fill included.
    EXPECT_EQ(ReadImageBlock(readImage, file.get()), image.pixels.length);
    EXPECT_EQ(ReadPlaneBlock(readMask, file.get()), mask.length);
    EXPECT_EQ(std::fgetc(file.get()), EOF);
    EXPECT_EQ(readImage.width, width);
    EXPECT_EQ(readImage.height, height);
    EXPECT_EQ(readImage.stride, image.stride);
    // Reading a block sets size and pixels but not the path.
    EXPECT_EQ(readImage.path, "untouched");
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), readImage.pixels.begin(),
                           readImage.pixels.end()));
    EXPECT_TRUE(std::equal(mask.begin(), mask.end(), readMask.begin(), readMask.end()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImageRoundTripTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{3, 5}, std::pair{5, 2},
                                           std::pair{7, 9}, std::pair{64, 64}, std::pair{255, 3},
                                           std::pair{256, 256}));

// Damaged files: each must fail with the given result and leave the target as it was.
struct DamagedCase {
    const char* name;
    // Builds a damaged file from the good abracadabra plane block.
    std::string (*make)(const std::string& good);
    int result;
};

std::string TruncatedHeader(const std::string& good)
{
    // Six bytes cut the bit count, which gives -1 like other unusable headers.
    return good.substr(0, 6);
}
std::string TruncatedTable(const std::string& good)
{
    return good.substr(0, 300);
}
std::string TruncatedPayload(const std::string& good)
{
    return good.substr(0, good.size() - 2);
}
std::string NegativeLength(const std::string& good)
{
    // A negative byte count is refused at the header with -1.
    return Int32(-11) + good.substr(4);
}
std::string ZeroBits(const std::string& good)
{
    return good.substr(0, 4) + Int32(0) + good.substr(8);
}
std::string HugeSizesInTinyFile(const std::string&)
{
    // Byte and bit counts of 2^31 - 1 with only 40 bytes after them must fail as damaged content.
    return Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) + std::string(40, '\1');
}
std::string MoreBytesThanBits(const std::string& good)
{
    // 24 bytes cannot come from 23 bits, since every code takes at least one bit.
    return Int32(24) + good.substr(4);
}
std::string NoCounts(const std::string& good)
{
    // An all-zero count table leaves no code to decode with.
    return good.substr(0, 8) + std::string(512, '\0') + good.substr(520);
}
std::string BitsBeyondCapacity(const std::string& good)
{
    // 35 bits (two more payload bytes) decode to more than the 11 bytes the header promises.
    return Int32(11) + Int32(35) + good.substr(8) + std::string(2, '\0');
}

class DamagedPlaneTest : public CompressedBlocksTest,
                         public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPlaneTest, FailsAndLeavesThePlane)
{
    Store(GetParam().make(PlaneBlockOf("abracadabra")));
    MBytes plane;
    // Two bytes of 6 stand for earlier contents that a failed read must keep.
    plane.AllocateFilled(2, 6);
    auto file = Open("rb");
    EXPECT_EQ(ReadPlaneBlock(plane, file.get()), GetParam().result);
    ASSERT_EQ(plane.length, 2);
    EXPECT_EQ(plane.data[1], 6);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPlaneTest,
    ::testing::Values(DamagedCase{"TruncatedHeader", TruncatedHeader, -1},
                      DamagedCase{"TruncatedTable", TruncatedTable, -2},
                      DamagedCase{"TruncatedPayload", TruncatedPayload, -2},
                      DamagedCase{"NegativeLength", NegativeLength, -1},
                      DamagedCase{"ZeroBits", ZeroBits, -1},
                      DamagedCase{"HugeSizesInTinyFile", HugeSizesInTinyFile, -2},
                      DamagedCase{"MoreBytesThanBits", MoreBytesThanBits, -2},
                      DamagedCase{"NoCounts", NoCounts, -2},
                      DamagedCase{"BitsBeyondCapacity", BitsBeyondCapacity, -2}),
    [](const auto& damaged) { return std::string(damaged.param.name); });

TEST_F(CompressedBlocksTest, RandomlyDamagedImageBlocksFailCleanlyOrKeepTheirSize)
{
    MImage image;
    image.SetSize(9, 7);
    FillRandom(image.pixels.begin(), image.pixels.end(), 5);
    {
        auto file = Open("wb");
        ASSERT_GT(WriteImageBlock(image, file.get()), 0);
    }
    const std::string good = Written();
    std::mt19937 gen(9);
    // Each of 200 rounds sets three random bytes to random values and cuts 0 to 3 bytes from the
    // end; the fixed seed repeats the same damage every run.
    for (int round = 0; round < 200; ++round) {
        std::string damaged = good;
        for (int flips = 0; flips < 3; ++flips) {
            damaged[gen() % damaged.size()] = static_cast<char>(gen());
        }
        damaged.resize(damaged.size() - gen() % 4);
        Store(damaged);
        MImage read;
        read.SetSizeFilled(2, 3, 77);
        auto file = Open("rb");
        const int result = ReadImageBlock(read, file.get());
        // A failure must keep the earlier 2 x 3 image filled with 77; a success, however wrong its
        // bytes, must give a buffer of exactly stride * height and report no more than that.
        if (result < 0) {
            EXPECT_EQ(read.width, 2) << "round " << round;
            EXPECT_EQ(read.pixels.data[0], 77) << "round " << round;
        } else {
            EXPECT_EQ(read.pixels.length, read.stride * read.height) << "round " << round;
            EXPECT_LE(result, read.pixels.length) << "round " << round;
        }
    }
}

TEST_F(CompressedBlocksTest, ImageBlockClaimingHugeSizesInATinyFileFails)
{
    // Width, height and bit count all claim 2^31 - 1 before just 100 bytes of data.
    Store(Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) + std::string(100, '\3'));
    MImage image;
    image.SetSizeFilled(1, 1, 8);
    auto file = Open("rb");
    EXPECT_EQ(ReadImageBlock(image, file.get()), -2);
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.pixels.data[0], 8);
}

TEST_F(CompressedBlocksTest, ImageBlockSmallerThanItsRowsFails)
{
    // A valid 11-byte payload cannot fill a 4 x 4 image of 48 bytes: 23 bits, so at most 23.
    std::string block = PlaneBlockOf("abracadabra");
    // Width 4 and height 4 take the place of the byte count, keeping the 23-bit count, table and
    // payload.
    Store(Int32(4) + Int32(4) + block.substr(4));
    MImage image;
    auto file = Open("rb");
    EXPECT_EQ(ReadImageBlock(image, file.get()), -2);
    EXPECT_EQ(image.pixels.length, 0);
}

TEST_F(CompressedBlocksTest, StreamThatRefusesBytesIsReported)
{
    Store("");
    MBytes plane;
    plane.AllocateFilled(10, 1);
    // A file opened read-only accepts no writes, so writing the plane returns -3.
    auto file = Open("rb");
    EXPECT_EQ(WritePlaneBlock(plane, file.get()), -3);
}

}  // namespace
