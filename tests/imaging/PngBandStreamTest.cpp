#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "imaging/ChangedRows.h"
#include "imaging/PngBandStream.h"
#include "imaging/PngBandsOnTouch.h"
#include "imaging/PngFile.h"
#include "support/BandStreams.h"
#include "support/PngChunkBytes.h"
#include "support/TestPlatform.h"

namespace {

// Colours and alpha that vary along and across rows, with flat runs like a canvas has.
void MakePicture(std::int32_t width, std::int32_t height, MImage& image, MBytes& mask)
{
    image.SetSizeFilled(width, height, 0);
    image.FillBmpHeaders();
    mask.AllocateFilled(width * height, 255);
    for (std::int32_t row = 0; row < height; ++row) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* px = image.pixels.begin() + row * image.stride + 3 * x;
            const bool flat = (x / 7 + row / 5) % 3 == 0;
            px[0] = flat ? 0 : static_cast<std::uint8_t>(x * 11 + row);
            px[1] = flat ? 0 : static_cast<std::uint8_t>(row * 29 + x / 3);
            px[2] = flat ? 0 : static_cast<std::uint8_t>(x * row);
            mask.data[row * width + x] = flat ? 255 : static_cast<std::uint8_t>(x * 5 + row * 3);
        }
    }
}

bool SamePicture(const MImage& a, const MBytes& am, const MImage& b, const MBytes& bm)
{
    return a.width == b.width && a.height == b.height && a.stride == b.stride &&
           std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), b.pixels.end()) &&
           std::equal(am.begin(), am.end(), bm.begin(), bm.end());
}

// The stream's bytes from a temporary file.
std::string StreamBytes(std::FILE* file)
{
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

std::string Written(const MImage& image, const MBytes& mask, PngBandCache* cache,
                    const ChangedRows* changed)
{
    std::FILE* file = std::tmpfile();
    EXPECT_EQ(WriteBandedPngStream(file, image, mask, cache, changed), 0);
    std::string bytes = StreamBytes(file);
    std::fclose(file);
    return bytes;
}

// Makes the band record's entry for band k name the present CRC of the IDAT chunk at `idatAt`, as
// a writer that vouched for the altered chunk would have.
void RecordAgreesWithChunk(std::string& bytes, std::size_t k, std::size_t idatAt)
{
    const std::size_t record = bytes.find("bnDL");
    ASSERT_NE(record, std::string::npos);
    const std::size_t crcAt = record + 4 + 5 + 8 * k + 4;
    bytes.replace(crcAt, 4, bytes.substr(idatAt + 4 + ChunkDataLength(bytes, idatAt), 4));
    MatchChunkCrc(bytes, record);
}

std::FILE* FileOf(const std::string& bytes)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

// libpng reads the stream `bytes` as the picture with its mask.
void ExpectLibpngReads(const std::string& bytes, const MImage& image, const MBytes& mask)
{
    std::FILE* file = FileOf(bytes);
    MImage read;
    MBytes readMask;
    ASSERT_EQ(ReadPngStream(file, read, readMask, PngMask::With), kPngOk);
    EXPECT_TRUE(SamePicture(image, mask, read, readMask));
    std::fclose(file);
}

struct Size {
    std::int32_t width;
    std::int32_t height;
};

class PngBandStreamTest : public TestPlatform, public ::testing::WithParamInterface<Size> {};

}  // namespace

// Heights below, at and around the band height, and widths of one pixel and with row fill.
TEST_P(PngBandStreamTest, LibpngReadsTheBandsAsTheSamePicture)
{
    MImage image;
    MBytes mask;
    MakePicture(GetParam().width, GetParam().height, image, mask);
    ExpectLibpngReads(Written(image, mask, nullptr, nullptr), image, mask);
}

TEST_P(PngBandStreamTest, BandsAreReadBackOneByOneAndKept)
{
    MImage image;
    MBytes mask;
    MakePicture(GetParam().width, GetParam().height, image, mask);
    const std::string bytes = Written(image, mask, nullptr, nullptr);
    std::FILE* file = FileOf(bytes + "after");
    MImage read;
    MBytes readMask;
    PngBandCache cache;
    ASSERT_EQ(ReadCanvasPngStream(file, read, readMask, &cache), kPngOk);
    EXPECT_TRUE(SamePicture(image, mask, read, readMask));
    EXPECT_TRUE(cache.Fits(image.width, image.height));
    EXPECT_EQ(std::ftell(file), static_cast<long>(bytes.size()));  // just after the stream
    std::fclose(file);
    // Written again from the kept bands alone (no row changed), the stream is the same.
    ChangedRows unchanged;
    unchanged.Reset(image.height);
    EXPECT_EQ(Written(read, readMask, &cache, &unchanged), bytes);
}

TEST_P(PngBandStreamTest, StreamOfAnotherWriterIsReadWhole)
{
    MImage image;
    MBytes mask;
    MakePicture(GetParam().width, GetParam().height, image, mask);
    std::FILE* file = std::tmpfile();
    ASSERT_EQ(WritePngStream(file, image, mask, PngAlpha::With), 0);
    std::rewind(file);
    MImage read;
    MBytes readMask;
    PngBandCache cache;
    cache.width = image.width;  // left over from an earlier picture
    cache.height = image.height;
    ASSERT_EQ(ReadCanvasPngStream(file, read, readMask, &cache), kPngOk);
    EXPECT_TRUE(SamePicture(image, mask, read, readMask));
    EXPECT_FALSE(cache.Fits(image.width, image.height));
    std::fclose(file);
}

TEST_P(PngBandStreamTest, ChangedRowsAreEncodedAgainLikeAWholeWrite)
{
    MImage image;
    MBytes mask;
    MakePicture(GetParam().width, GetParam().height, image, mask);
    PngBandCache cache;
    Written(image, mask, &cache, nullptr);
    ChangedRows changed;
    changed.Reset(image.height);
    // Screen row r is memory row height - 1 - r; change the last screen row and one in the middle.
    for (const std::int32_t screenRow : {image.height - 1, image.height / 2}) {
        const std::int32_t memoryRow = image.height - 1 - screenRow;
        image.pixels.data[memoryRow * image.stride] ^= 0x5A;
        mask.data[memoryRow * image.width + image.width - 1] ^= 0x33;
        changed.MarkWrapped(screenRow, 1);
    }
    EXPECT_EQ(Written(image, mask, &cache, &changed), Written(image, mask, nullptr, nullptr));
}

// A stream read with its bands kept undecoded, its bands decoded as rows are marked before being
// changed, is written from the kept bands as a whole write writes the changed picture (and the
// stream's checksum, joined from bands never decoded, is the one libpng checks).
TEST_P(PngBandStreamTest, BandsDecodedOnTouchWriteLikeAWholeWrite)
{
    MImage image;
    MBytes mask;
    MakePicture(GetParam().width, GetParam().height, image, mask);
    std::FILE* file = FileOf(Written(image, mask, nullptr, nullptr));
    MImage read;
    MBytes readMask;
    PngBandCache cache;
    ASSERT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, BandRows::Keep), kPngOk);
    std::fclose(file);
    ASSERT_TRUE(cache.Fits(image.width, image.height));
    EXPECT_FALSE(cache.bands.front().decoded);
    PngBandsOnTouch bands(cache, read, readMask);
    ChangedRows changed;
    changed.Reset(image.height);
    changed.OnFirstMark([&bands](std::int32_t row) { bands.Touch(row); });
    for (const std::int32_t screenRow : {image.height - 1, image.height / 2}) {
        changed.MarkWrapped(screenRow, 1);
        const std::int32_t memoryRow = image.height - 1 - screenRow;
        for (MImage* picture : {&image, &read}) {
            picture->pixels.data[memoryRow * image.stride] ^= 0x5A;
        }
        for (MBytes* alpha : {&mask, &readMask}) {
            alpha->data[memoryRow * image.width + image.width - 1] ^= 0x33;
        }
    }
    bands.ProveBandsBeside(changed);
    EXPECT_FALSE(bands.Failed());
    const std::string bytes = Written(read, readMask, &cache, &changed);
    EXPECT_EQ(bytes, Written(image, mask, nullptr, nullptr));
    ExpectLibpngReads(bytes, image, mask);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngBandStreamTest,
                         ::testing::Values(Size{1, 1}, Size{5, 15}, Size{7, 16}, Size{13, 17},
                                           Size{1, 40}, Size{64, 50}));

class PngBandDamageTest : public TestPlatform {};

// A damaged band is never taken for pixels: the read fails as libpng's would.
TEST_F(PngBandDamageTest, AlteredBandByteFailsTheRead)
{
    MImage image;
    MBytes mask;
    MakePicture(40, 40, image, mask);
    const std::string bytes = Written(image, mask, nullptr, nullptr);
    // Every byte of the second IDAT chunk's data, one at a time (CRC then fixed to match, so
    // only the zlib data and checksums can tell).
    const std::size_t first = bytes.find("IDAT");
    const std::size_t second = bytes.find("IDAT", first + 4);
    ASSERT_NE(second, std::string::npos);
    const std::size_t length = ChunkDataLength(bytes, second);
    for (std::size_t i = 0; i < length; ++i) {
        std::string damaged = bytes;
        damaged[second + 4 + i] = static_cast<char>(damaged[second + 4 + i] ^ 0x10);
        MatchChunkCrc(damaged, second);
        std::FILE* file = FileOf(damaged);
        MImage read;
        MBytes readMask;
        PngBandCache cache;
        const int result = ReadCanvasPngStream(file, read, readMask, &cache);
        std::fclose(file);
        if (result == kPngOk) {
            // A change zlib cannot see (such as an unused bit) must still give the same picture.
            EXPECT_TRUE(SamePicture(image, mask, read, readMask)) << "byte " << i;
        }
    }
}

// A band whose data is not deflate data, in a layout whose record vouches for it (as it would for
// data damaged before it was written), is found when it is touched, not before; its neighbours
// decode, and a write that would have to encode it again from the picture fails. Without a record
// that agrees, the damage is found at once: the stream is decoded whole and refused.
TEST_F(PngBandDamageTest, BandKeptUndecodedIsCheckedWhenTouched)
{
    MImage image;
    MBytes mask;
    MakePicture(40, 40, image, mask);
    std::string bytes = Written(image, mask, nullptr, nullptr);
    const std::size_t first = bytes.find("IDAT");
    const std::size_t second = bytes.find("IDAT", first + 4);
    bytes[second + 4] = 0x07;  // a last block of the reserved type
    MatchChunkCrc(bytes, second);
    {
        std::FILE* file = FileOf(bytes);
        MImage read;
        MBytes readMask;
        PngBandCache cache;
        EXPECT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, BandRows::Keep), kPngDamaged);
        std::fclose(file);
    }
    RecordAgreesWithChunk(bytes, 1, second);
    std::FILE* file = FileOf(bytes);
    MImage read;
    MBytes readMask;
    PngBandCache cache;
    ASSERT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, BandRows::Keep), kPngOk);
    std::fclose(file);
    PngBandsOnTouch bands(cache, read, readMask);
    bands.Touch(0);
    EXPECT_FALSE(bands.Failed());
    bands.Touch(PngBandCache::kBandRows);
    EXPECT_TRUE(bands.Failed());
    ChangedRows changed;
    changed.Reset(image.height);
    changed.MarkWrapped(PngBandCache::kBandRows, 1);
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(WriteBandedPngStream(out, read, readMask, &cache, &changed), -1);
    std::fclose(out);
}

TEST(ChangedRowsTest, MarksWrapAroundThePicture)
{
    struct Case {
        std::int64_t first;
        std::int64_t count;
        std::vector<int> marked;  // rows 0..5
    };
    const Case cases[] = {
        {2, 2, {0, 0, 1, 1, 0, 0}},   {-1, 2, {1, 0, 0, 0, 0, 1}}, {5, 3, {1, 1, 0, 0, 0, 1}},
        {-13, 1, {0, 0, 0, 0, 0, 1}}, {3, 9, {1, 1, 1, 1, 1, 1}},  {4, 0, {0, 0, 0, 0, 0, 0}},
        {14, 1, {0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ChangedRows rows;
        rows.Reset(6);
        rows.MarkWrapped(c.first, c.count);
        for (std::int32_t row = 0; row < 6; ++row) {
            EXPECT_EQ(rows.AnyIn(row, row + 1), c.marked[static_cast<std::size_t>(row)] == 1)
                << "first " << c.first << " count " << c.count << " row " << row;
        }
        rows.Clear();
        EXPECT_FALSE(rows.AnyIn(0, 6));
    }
}

// The owner hears of each row once, when it is first marked, in the order of the marks.
TEST(ChangedRowsTest, FirstMarkOfEachRowIsReported)
{
    ChangedRows rows;
    std::vector<std::int32_t> reported;
    rows.OnFirstMark([&reported](std::int32_t row) { reported.push_back(row); });
    rows.Reset(6);
    rows.MarkWrapped(4, 3);   // 4, 5, 0
    rows.MarkWrapped(5, 2);   // nothing new
    rows.MarkWrapped(-5, 2);  // 1, 2
    EXPECT_EQ(reported, (std::vector<std::int32_t>{4, 5, 0, 1, 2}));
    rows.MarkWrapped(0, 10);  // the rest
    EXPECT_EQ(reported, (std::vector<std::int32_t>{4, 5, 0, 1, 2, 3}));
    EXPECT_TRUE(rows.AnyIn(3, 4));
}

namespace {

class ForeignBandLayoutTest : public TestPlatform,
                              public ::testing::WithParamInterface<BandStreamShape> {};

// What the whole reader makes of a stream: its result, picture and mask.
struct WholeRead {
    int result;
    MImage image;
    MBytes mask;
};

WholeRead ReadWhole(const std::string& bytes)
{
    WholeRead read{};
    std::FILE* file = FileOf(bytes);
    read.result = ReadPngStream(file, read.image, read.mask, PngMask::With);
    std::fclose(file);
    return read;
}

}  // namespace

// Streams whose chunks fall on the band layout but whose bands were not made to stand alone are
// read as libpng reads them, decoded or kept, and a write from what was read (one band changed,
// the others copied where they were kept) is the picture libpng reads from it.
TEST_P(ForeignBandLayoutTest, EveryReadingGivesLibpngsPictureAndWritesItBack)
{
    MImage image;
    MBytes mask;
    MakeBandTestPicture(24, 5 * PngBandCache::kBandRows + 3, image, mask);
    const std::string bytes = ForeignBandStream(image, mask, GetParam());
    const WholeRead whole = ReadWhole(bytes);
    ASSERT_EQ(whole.result, kPngOk) << "the fixture is a valid PNG stream";
    EXPECT_TRUE(SamePicture(image, mask, whole.image, whole.mask));

    for (const BandRows rows : {BandRows::Decode, BandRows::Keep}) {
        std::FILE* file = FileOf(bytes);
        MImage read;
        MBytes readMask;
        PngBandCache cache;
        ASSERT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, rows), kPngOk);
        std::fclose(file);
        // Bands that do not stand alone are never kept: the stream was read whole.
        const BandStreamShape& shape = GetParam();
        const bool standAlone = !shape.syncFlush && !shape.firstRowUp && shape.shiftedBytes == 0;
        const bool vouched = shape.record && shape.shiftedBytes == 0;
        EXPECT_EQ(cache.Fits(image.width, image.height),
                  standAlone || (vouched && rows == BandRows::Keep));
        PngBandsOnTouch bands(cache, read, readMask);
        ChangedRows changed;
        changed.Reset(read.height);
        changed.OnFirstMark([&bands](std::int32_t row) { bands.Touch(row); });
        // Change a pixel of the second band, on both pictures.
        const std::int32_t screenRow = PngBandCache::kBandRows + 2;
        changed.MarkWrapped(screenRow, 1);
        MImage expected;
        MBytes expectedMask;
        expected.CopyFrom(image);
        expectedMask.CopyFrom(mask);
        const std::int32_t memoryRow = image.height - 1 - screenRow;
        for (MImage* picture : {&expected, &read}) {
            picture->pixels.data[memoryRow * picture->stride + 4] ^= 0x5A;
        }
        // Only a band the record vouched for wrongly, never decoded before, fails here or when
        // the bands beside the changed one are proven: its caller then reads the stream again
        // whole.
        bands.ProveBandsBeside(changed);
        EXPECT_EQ(bands.Failed(), !standAlone && vouched && rows == BandRows::Keep);
        if (bands.Failed()) {
            continue;
        }
        std::FILE* out = std::tmpfile();
        ASSERT_EQ(WriteBandedPngStream(out, read, readMask, &cache, &changed), 0);
        const std::string written = StreamBytes(out);
        std::fclose(out);
        ExpectLibpngReads(written, expected, expectedMask);
        if (rows == BandRows::Decode) {
            EXPECT_TRUE(SamePicture(expected, expectedMask, read, readMask));
        }
    }
}

// Only the top band is redrawn, so every other band is kept: those copied beside it (all of them in
// a picture this narrow, whose bands are shorter than the deflate window) decode to other rows
// there when they refer back into the top band or start with a row filtered against the row
// above. A band kept undecoded is therefore proven alone before it is copied beside a redrawn one:
// unproven, the writer refuses to copy it; proven wrong, the caller reads the stream whole.
TEST_P(ForeignBandLayoutTest, BandsBesideARedrawnOneAreProvenBeforeTheyAreCopied)
{
    MImage image;
    MBytes mask;
    MakeBandTestPicture(24, 5 * PngBandCache::kBandRows + 3, image, mask);
    const std::string bytes = ForeignBandStream(image, mask, GetParam());
    const BandStreamShape& shape = GetParam();
    const bool standAlone = !shape.syncFlush && !shape.firstRowUp && shape.shiftedBytes == 0;
    const bool keptUndecoded = shape.record && shape.shiftedBytes == 0;
    for (const bool prove : {false, true}) {
        std::FILE* file = FileOf(bytes);
        MImage read;
        MBytes readMask;
        PngBandCache cache;
        ASSERT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, BandRows::Keep), kPngOk);
        std::fclose(file);
        PngBandsOnTouch bands(cache, read, readMask);
        ChangedRows changed;
        changed.Reset(read.height);
        changed.OnFirstMark([&bands](std::int32_t row) { bands.Touch(row); });
        changed.MarkWrapped(3, 1);
        ASSERT_FALSE(bands.Failed()) << "the top band stands alone in every shape";
        if (prove) {
            bands.ProveBandsBeside(changed);
            EXPECT_EQ(bands.Failed(), keptUndecoded && !standAlone);
            if (bands.Failed()) {
                continue;
            }
        }
        std::FILE* out = std::tmpfile();
        const int result = WriteBandedPngStream(out, read, readMask, &cache, &changed);
        const std::string written = StreamBytes(out);
        std::fclose(out);
        EXPECT_EQ(result, keptUndecoded && !prove ? -1 : 0) << "proven " << prove;
        if (result == 0) {
            ExpectLibpngReads(written, image, mask);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ForeignBandLayoutTest,
    ::testing::Values(BandStreamShape{false, false, 0, false, "FullFlush"},
                      BandStreamShape{true, false, 0, false, "RefersBack"},
                      BandStreamShape{false, true, 0, false, "FirstRowUp"},
                      BandStreamShape{false, false, 1, false, "BoundaryOneByteOff"},
                      BandStreamShape{true, false, 0, true, "RefersBackWithARecord"},
                      BandStreamShape{false, true, 0, true, "FirstRowUpWithARecord"},
                      BandStreamShape{false, false, 0, true, "FullFlushWithARecord"}),
    [](const auto& row) { return std::string(row.param.label); });

// The kept bands a write copies beside a redrawn one: the band right before it, and those after it
// whose start lies within the deflate window (32 KiB of rows) of its end.
TEST(KeptBandMeetsEncodedOneTest, NamesTheBandsBesideARedrawnOne)
{
    struct Case {
        std::int32_t width;
        std::int32_t redrawnBand;
        std::vector<int> beside;  // bands 0..5
    };
    const Case cases[] = {
        // 16 rows of 600 pixels hold 38416 bytes: only the next band starts within the window.
        {600, 2, {0, 1, 0, 1, 0, 0}},
        {600, 0, {0, 1, 0, 0, 0, 0}},
        {600, 5, {0, 0, 0, 0, 1, 0}},
        // 16 rows of 300 pixels hold 19216 bytes: the band after next starts within it too.
        {300, 1, {1, 0, 1, 1, 0, 0}},
        {24, 0, {0, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        PngBandCache cache;
        cache.width = c.width;
        cache.height = 6 * PngBandCache::kBandRows - 5;
        cache.bands.resize(6);
        ChangedRows changed;
        changed.Reset(cache.height);
        changed.MarkWrapped(FirstRowOfBand(c.redrawnBand) + 2, 1);
        for (std::int32_t k = 0; k < 6; ++k) {
            if (k != c.redrawnBand) {
                EXPECT_EQ(KeptBandMeetsEncodedOne(cache, changed, k),
                          c.beside[static_cast<std::size_t>(k)] == 1)
                    << "width " << c.width << " redrawn " << c.redrawnBand << " band " << k;
            }
        }
    }
}

// The stream's checksum is wrong and everything else right (the record made to agree with the
// altered chunk): every path refuses it, kept or decoded, as libpng does.
TEST_F(PngBandDamageTest, WrongStreamChecksumIsRefusedByEveryPath)
{
    MImage image;
    MBytes mask;
    MakePicture(20, 40, image, mask);
    for (const bool recordAgrees : {false, true}) {
        std::string bytes = Written(image, mask, nullptr, nullptr);
        const std::size_t last = bytes.rfind("IDAT");
        const std::size_t checksum = last + 4 + ChunkDataLength(bytes, last) - 1;
        bytes[checksum] = static_cast<char>(bytes[checksum] ^ 0x01);
        MatchChunkCrc(bytes, last);
        if (recordAgrees) {
            RecordAgreesWithChunk(bytes, 40 / PngBandCache::kBandRows, last);
        }
        EXPECT_EQ(ReadWhole(bytes).result, kPngDamaged);
        for (const BandRows rows : {BandRows::Decode, BandRows::Keep}) {
            std::FILE* file = FileOf(bytes);
            MImage read;
            MBytes readMask;
            PngBandCache cache;
            EXPECT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, rows), kPngDamaged)
                << "record agrees " << recordAgrees;
            std::fclose(file);
        }
    }
}

// A wrong CRC is damage on any chunk, critical or ancillary (the band record, a text chunk before
// or after the image data): every path refuses the stream, libpng's as well as the band reader's,
// so no path reads on and no tick writes it back with fresh checksums.
TEST_F(PngBandDamageTest, WrongCrcOnAnyChunkIsRefusedByEveryPath)
{
    MImage image;
    MBytes mask;
    MakePicture(20, 40, image, mask);
    const std::string ours = Written(image, mask, nullptr, nullptr);
    // A text chunk ("tEXt", keyword "Comment") inserted before the chunk of type `before`.
    auto withText = [&ours](const char* before) {
        std::string bytes = ours;
        const std::string text("\0\0\0\x0atEXtComment\0hi\0\0\0\0", 4 + 4 + 10 + 4);
        const std::size_t at = bytes.find(before) - 4;
        bytes.insert(at, text);
        MatchChunkCrc(bytes, at + 4);
        return std::pair(bytes, at + 4);
    };
    struct Case {
        const char* label;
        std::string bytes;
        std::size_t typeAt;  // the chunk whose CRC is made wrong
    };
    const std::vector<Case> cases = {
        {"IHDR", ours, ours.find("IHDR")},
        {"band record", ours, ours.find("bnDL")},
        {"IDAT", ours, ours.find("IDAT")},
        {"IEND", ours, ours.find("IEND")},
        {"text before the image data", withText("IDAT").first, withText("IDAT").second},
        {"text after the image data", withText("IEND").first, withText("IEND").second},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ReadWhole(c.bytes).result, kPngOk) << c.label << ": the fixture is valid";
        std::string bytes = c.bytes;
        const std::size_t crcAt = c.typeAt + 4 + ChunkDataLength(bytes, c.typeAt);
        bytes[crcAt + 3] = static_cast<char>(bytes[crcAt + 3] ^ 0x40);
        EXPECT_EQ(ReadWhole(bytes).result, kPngDamaged) << c.label;
        for (const BandRows rows : {BandRows::Decode, BandRows::Keep}) {
            std::FILE* file = FileOf(bytes);
            MImage read;
            MBytes readMask;
            PngBandCache cache;
            EXPECT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, rows), kPngDamaged)
                << c.label;
            std::fclose(file);
        }
    }
}

// Headers far beyond the picture limits, in a stream of a few dozen bytes, are refused by every
// reader before anything is allocated for them (and the size arithmetic does not overflow).
TEST_F(PngBandDamageTest, HeadersBeyondThePictureLimitsAreRefusedBeforeAllocating)
{
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        int bitDepth;
    };
    for (const Case c :
         {Case{704643075, 1, 8}, Case{704643075, 1, 16}, Case{1, 704643075, 8},
          Case{4294967295u, 4294967295u, 8}, Case{16385, 1, 8}, Case{16384, 16384, 8}}) {
        const std::string bytes = HugeHeaderStream(c.width, c.height, c.bitDepth);
        const WholeRead whole = ReadWhole(bytes);
        EXPECT_NE(whole.result, kPngOk);
        EXPECT_LE(whole.image.pixels.length, 4096);
        for (const BandRows rows : {BandRows::Decode, BandRows::Keep}) {
            std::FILE* file = FileOf(bytes);
            MImage read;
            MBytes readMask;
            PngBandCache cache;
            EXPECT_EQ(ReadCanvasPngStream(file, read, readMask, &cache, rows), whole.result)
                << c.width << " x " << c.height;
            EXPECT_LE(read.pixels.length, 4096);
            EXPECT_LE(readMask.length, 4096);
            std::fclose(file);
        }
    }
}
