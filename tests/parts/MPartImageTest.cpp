/*
 * Tests the part image record: copying between parts, the completeness rule, and the binary record
 * that WritePartRecord writes and ReadPartRecord reads back. Every record test writes parts to a
 * temporary file with Written, then reads them back with ReadAll, checking that each read stops
 * exactly where the record ends. MakePart builds a part whose pixel bytes and parameters are all
 * distinct, so a field written to the wrong place or read back into the wrong member shows up in
 * the comparisons.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "parts/MPartImage.h"
#include "support/TestPlatform.h"

namespace {

// Lets the unique_ptr close the stream when it goes out of scope, so every write is on disk before
// the file is read back.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads a 32-bit little-endian field: the loop runs from byte 3 down to byte 0, so bytes 02 00 00
// 00 give 2. The unsigned-to-signed cast keeps negative fields such as rootY = -7 intact.
std::int32_t Field(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return static_cast<std::int32_t>(v);
}

// A part image of w x h pixels whose every byte (row fill included) differs, with the given mask.
MPartImage MakePart(int w, int h, const std::vector<std::uint8_t>& mask)
{
    MPartImage part;
    part.image.SetSizeFilled(w, h, 0);
    for (int i = 0; i < part.image.pixels.length; ++i) {
        // 29 is odd, so 17 + 29 * i takes a different value mod 256 for any 256 consecutive i;
        // each byte is distinct, padding bytes included. For example, i = 0, 1, 2 give 17, 46, 75.
        part.image.pixels.begin()[i] = static_cast<std::uint8_t>(17 + 29 * i);
    }
    part.mask.Allocate(static_cast<std::int32_t>(mask.size()));
    std::copy(mask.begin(), mask.end(), part.mask.begin());
    part.alphaLevel = 200;
    part.rootX = 1;
    part.rootY = -7;
    part.bgR = 255;
    part.bgG = 128;
    part.bgB = 3;
    part.brightShift = -12;
    part.hueShift = 40;
    // The distinct byte values and the negative and zero fields here catch swapped byte order,
    // lost sign bits and fields written out of order.
    part.satShift = 0x12345678;
    part.brightJitter = 0;
    part.hueJitter = 5;
    part.satJitter = -1;
    return part;
}

std::vector<std::int32_t> ParametersOf(const MPartImage& p)
{
    // Lists the fields in the order the record stores them from offset 20, so index i is at offset
    // 20 + 4 * i.
    return {p.alphaLevel,  p.rootX,    p.rootY,    p.bgR,          p.bgG,       p.bgB,
            p.brightShift, p.hueShift, p.satShift, p.brightJitter, p.hueJitter, p.satJitter};
}

std::vector<std::uint8_t> Bytes(const MBytes& b)
{
    return {b.begin(), b.end()};
}

}  // namespace

class MPartImageTest : public TestPlatform {
protected:
    std::string Written(const std::vector<const MPartImage*>& parts)
    {
        const std::string path = TempPath("parts.bin");
        {
            File out(std::fopen(path.c_str(), "wb"));
            for (const MPartImage* part : parts) {
                EXPECT_EQ(part->WritePartRecord(out.get()), 0);
            }
        }
        return ReadWholeFile(path);
    }
    // Reads one record per part from `bytes`; returns whether the reads ended exactly at the end.
    bool ReadAll(const std::string& bytes, std::vector<MPartImage*> parts, int expected = 0)
    {
        const std::string path = TempPath("in.bin");
        WriteWholeFile(path, bytes);
        File in(std::fopen(path.c_str(), "rb"));
        for (MPartImage* part : parts) {
            EXPECT_EQ(part->ReadPartRecord(in.get()), expected);
        }
        // A read that stops early or runs past the record leaves the stream position away from the
        // file's size.
        return std::ftell(in.get()) == static_cast<long>(bytes.size());
    }
};

TEST_F(MPartImageTest, ConstructedPartHasJittersTenAndOtherwiseZero)
{
    const MPartImage part;
    // Only the three jitters start at 10; the other nine parameters start at 0.
    EXPECT_EQ(ParametersOf(part),
              (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10}));
    EXPECT_EQ(part.mask.length, 0);
    EXPECT_EQ(part.image.width, 0);
    EXPECT_FALSE(part.IsComplete());
}

TEST_F(MPartImageTest, CopyFromCopiesParametersPixelsAndMaskButNotPathOrHeaders)
{
    MPartImage source = MakePart(3, 2, {0, 1, 2, 253, 254, 255});
    source.image.path = "leaf.bmp";
    source.image.FillBmpHeaders();
    MPartImage copy;
    copy.CopyFrom(source);
    EXPECT_EQ(ParametersOf(copy), ParametersOf(source));
    EXPECT_EQ(copy.image.stride, 12);
    EXPECT_EQ(copy.image.pixels.length, 24);
    EXPECT_EQ(Bytes(copy.image.pixels), Bytes(source.image.pixels));
    EXPECT_EQ(Bytes(copy.mask), Bytes(source.mask));
    EXPECT_TRUE(copy.image.path.empty());
    // The copy's BMP headers stay zeroed even though the source's were filled.
    EXPECT_EQ(copy.image.info.header.biWidth, 0);
    EXPECT_TRUE(copy.IsComplete());
}

TEST_F(MPartImageTest, CopyFromAnEmptyPartKeepsPixelsAndMask)
{
    MPartImage part = MakePart(2, 2, {9, 9, 9, 9});
    const std::vector<std::uint8_t> pixels = Bytes(part.image.pixels);
    MPartImage empty;
    empty.hueShift = 33;
    part.CopyFrom(empty);
    // The parameters are always copied, so brightJitter takes the empty part's default 10 over
    // MakePart's 0, while the empty pixels and mask leave the target's own untouched.
    EXPECT_EQ(part.hueShift, 33);
    EXPECT_EQ(part.brightJitter, 10);
    EXPECT_EQ(Bytes(part.image.pixels), pixels);
    EXPECT_EQ(Bytes(part.mask), (std::vector<std::uint8_t>{9, 9, 9, 9}));
}

TEST_F(MPartImageTest, CompletenessNeedsPixelsAndAMaskOfTheSameSize)
{
    EXPECT_TRUE(MakePart(2, 3, {1, 2, 3, 4, 5, 6}).IsComplete());
    // A 2 x 3 image needs exactly 6 mask bytes; 5 or 0 make the part incomplete.
    EXPECT_FALSE(MakePart(2, 3, {1, 2, 3, 4, 5}).IsComplete());
    EXPECT_FALSE(MakePart(2, 3, {}).IsComplete());
}

TEST_F(MPartImageTest, RecordOfATwoByOnePartLaysOutItsFieldsAndBlocks)
{
    const MPartImage part = MakePart(2, 1, {0, 255});
    const std::string bytes = Written({&part});
    ASSERT_GT(bytes.size(), 68u + 12 + 512);
    // The record opens with 20 zero bytes, then 12 four-byte parameters at offsets 20 to 67, so
    // the image block starts at 68.
    EXPECT_EQ(bytes.substr(0, 20), std::string(20, '\0'));
    const std::vector<std::int32_t> params = ParametersOf(part);
    for (std::size_t i = 0; i < params.size(); ++i) {
        EXPECT_EQ(Field(bytes, 20 + 4 * i), params[i]) << "parameter " << i;
    }
    // The image block header: width, height, then its code bit count.
    EXPECT_EQ(Field(bytes, 68), 2);
    EXPECT_EQ(Field(bytes, 72), 1);
    const std::int32_t bits = Field(bytes, 76);
    ASSERT_GT(bits, 0);
    // Then the plane block of the 2 mask bytes: 512 count bytes and the payload after the header.
    const std::size_t plane = 68 + 12 + 512 + bits / 8 + 3;
    ASSERT_GT(bytes.size(), plane + 8);
    EXPECT_EQ(Field(bytes, plane), 2);
    EXPECT_EQ(bytes.size(), plane + 8 + 512 + Field(bytes, plane + 4) / 8 + 3);

    MPartImage back;
    EXPECT_TRUE(ReadAll(bytes, {&back}));
    EXPECT_EQ(ParametersOf(back), params);
    EXPECT_EQ(back.image.width, 2);
    EXPECT_EQ(back.image.height, 1);
    EXPECT_EQ(Bytes(back.image.pixels), Bytes(part.image.pixels));  // row fill included
    EXPECT_EQ(Bytes(back.mask), (std::vector<std::uint8_t>{0, 255}));
}

TEST_F(MPartImageTest, RecordRoundTripIsByteForByte)
{
    const MPartImage part = MakePart(5, 4, std::vector<std::uint8_t>(20, 255));
    const std::string bytes = Written({&part});
    MPartImage back;
    EXPECT_TRUE(ReadAll(bytes, {&back}));
    // Writing the read-back part again must give the identical bytes.
    EXPECT_EQ(Written({&back}), bytes);
    EXPECT_TRUE(back.IsComplete());
}

// Empty parts write bare block headers, so the next record in the file is still read in step.
TEST_F(MPartImageTest, EmptyPartKeepsTheFollowingRecordInStep)
{
    const MPartImage empty;
    const MPartImage part = MakePart(3, 3, {0, 10, 20, 30, 40, 50, 60, 70, 80});
    const std::string bytes = Written({&empty, &part});
    MPartImage first;
    MPartImage second;
    EXPECT_TRUE(ReadAll(bytes, {&first, &second}));
    EXPECT_EQ(ParametersOf(first), ParametersOf(empty));
    EXPECT_EQ(first.image.width, 0);
    EXPECT_EQ(first.mask.length, 0);
    EXPECT_EQ(ParametersOf(second), ParametersOf(part));
    EXPECT_EQ(Bytes(second.image.pixels), Bytes(part.image.pixels));
    EXPECT_EQ(Bytes(second.mask), Bytes(part.mask));
}

TEST_F(MPartImageTest, TruncatedRecordFailsWithoutChangingTheParameters)
{
    const MPartImage part = MakePart(2, 2, {1, 2, 3, 4});
    const std::string bytes = Written({&part});
    MPartImage back;
    // The 40 bytes hold the zero prefix and only 5 parameters. The read returns -1 and leaves
    // every parameter at its default, so none of the partly read values is kept.
    ReadAll(bytes.substr(0, 40), {&back}, -1);
    EXPECT_EQ(ParametersOf(back), ParametersOf(MPartImage()));
}
