/*
 * Builds PNG streams for tests that read image data in bands of 16 rows. ForeignBandStream
 * compresses each band with a zlib flush so each band ends its own IDAT chunk. Its shape can move
 * bytes across the first chunk boundary, make a band's first row refer to the row above, and add a
 * bnDL chunk giving each band's Adler-32 and chunk CRC. MakeBandTestPicture fills an image and
 * mask whose bands differ. HugeHeaderStream gives a header of any size over a tiny IDAT.
 */
#include "support/BandStreams.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int kBandRows = 16;

void PutBigEndian(std::uint32_t value, std::string& out)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>(value >> shift);
    }
}

// The PNG chunk CRC covers the four type bytes followed by the data, not the length field.
std::uint32_t ChunkCrc(const std::string& type, const std::string& data)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    return static_cast<std::uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string Chunk(const std::string& type, const std::string& data)
{
    std::string out;
    PutBigEndian(static_cast<std::uint32_t>(data.size()), out);
    out += type + data;
    PutBigEndian(ChunkCrc(type, data), out);
    return out;
}

std::string Header(std::uint32_t width, std::uint32_t height, int bitDepth)
{
    std::string ihdr;
    PutBigEndian(width, ihdr);
    PutBigEndian(height, ihdr);
    // Colour type 6 (RGBA), with compression, filter and interlace methods all 0.
    ihdr += {static_cast<char>(bitDepth), 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr);
}

// PNG row `row` (0 = top) in RGBA.
std::vector<std::uint8_t> RgbaRow(const MImage& image, const MBytes& mask, std::int32_t row)
{
    std::vector<std::uint8_t> out(4 * static_cast<std::size_t>(image.width));
    // The image keeps rows bottom-up and pixels as BGR, so PNG row 0 reads memory row height-1 and
    // the bytes are swapped; alpha comes from the mask at the same memory row.
    const std::int32_t memoryRow = image.height - 1 - row;
    for (std::int32_t x = 0; x < image.width; ++x) {
        const std::uint8_t* px = image.pixels.begin() + memoryRow * image.stride + 3 * x;
        out[4 * x] = px[2];
        out[4 * x + 1] = px[1];
        out[4 * x + 2] = px[0];
        out[4 * x + 3] = mask.data[memoryRow * image.width + x];
    }
    return out;
}

}  // namespace

std::string ForeignBandStream(const MImage& image, const MBytes& mask, const BandStreamShape& shape)
{
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    // Rounds up: a height of 40 gives three bands of 16, 16 and 8 rows.
    const std::int32_t bands = (image.height + kBandRows - 1) / kBandRows;
    std::vector<std::string> idat(static_cast<std::size_t>(bands));
    std::vector<std::uint32_t> adlers;
    std::vector<std::uint8_t> above;
    std::vector<std::uint8_t> out(1 << 20);
    for (std::int32_t k = 0; k < bands; ++k) {
        std::vector<std::uint8_t> raw;
        for (std::int32_t row = k * kBandRows; row < std::min(image.height, (k + 1) * kBandRows);
             ++row) {
            const std::vector<std::uint8_t> rgba = RgbaRow(image, mask, row);
            const bool first = row == k * kBandRows;
            // Filter 2 (Up) subtracts the row above and filter 1 (Sub) the pixel to the left. A
            // band's first row uses Sub unless firstRowUp makes it lean on the previous band's
            // last row.
            const bool up = !first || (shape.firstRowUp && row > 0);
            raw.push_back(up ? 2 : 1);
            for (std::size_t i = 0; i < rgba.size(); ++i) {
                raw.push_back(static_cast<std::uint8_t>(
                    rgba[i] - (up ? above[i] : (i >= 4 ? rgba[i - 4] : 0))));
            }
            above = rgba;
        }
        adlers.push_back(
            static_cast<std::uint32_t>(adler32(1, raw.data(), static_cast<uInt>(raw.size()))));
        z.next_in = raw.data();
        z.avail_in = static_cast<uInt>(raw.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        // A full flush also resets the compression history, so a band can be inflated on its own;
        // a sync flush ends the band on a byte boundary but keeps the history.
        deflate(&z, shape.syncFlush ? Z_SYNC_FLUSH : Z_FULL_FLUSH);
        idat[static_cast<std::size_t>(k)].assign(out.begin(), out.end() - z.avail_out);
    }
    z.avail_in = 0;
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // The final block and zlib trailer go into the last band's chunk.
    deflate(&z, Z_FINISH);
    idat.back().append(out.begin(), out.end() - z.avail_out);
    deflateEnd(&z);
    // Moving the first bytes of band 1 into chunk 0 makes chunk boundaries stop matching band
    // boundaries.
    if (shape.shiftedBytes > 0 && bands > 1) {
        idat[0] += idat[1].substr(0, shape.shiftedBytes);
        idat[1].erase(0, shape.shiftedBytes);
    }
    std::string stream = Header(static_cast<std::uint32_t>(image.width),
                                static_cast<std::uint32_t>(image.height), 8);
    if (shape.record) {
        // The record holds the byte 1 and the band height, then for each band the Adler-32 of its
        // filtered rows with their filter bytes and the CRC of its IDAT data, taken after any
        // shift.
        std::string record(1, '\x01');
        PutBigEndian(kBandRows, record);
        for (std::size_t k = 0; k < idat.size(); ++k) {
            PutBigEndian(adlers[k], record);
            PutBigEndian(ChunkCrc("IDAT", idat[k]), record);
        }
        stream += Chunk("bnDL", record);
    }
    for (const std::string& data : idat) {
        stream += Chunk("IDAT", data);
    }
    return stream + Chunk("IEND", "");
}

void MakeBandTestPicture(std::int32_t width, std::int32_t height, MImage& image, MBytes& mask)
{
    image.SetSizeFilled(width, height, 0);
    image.FillBmpHeaders();
    mask.AllocateFilled(width * height, 255);
    for (std::int32_t row = 0; row < height; ++row) {
        // The pattern repeats every 16 rows plus a step every 48 rows, so row 50 gets 2 + 1 = 3
        // and bands do not repeat; flat runs of black, opaque pixels give the compressor something
        // to shrink.
        const std::int32_t pattern = row % kBandRows + (row / (3 * kBandRows));
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* px = image.pixels.begin() + row * image.stride + 3 * x;
            const bool flat = (x / 7 + pattern / 5) % 3 == 0;
            px[0] = flat ? 0 : static_cast<std::uint8_t>(x * 11 + pattern);
            px[1] = flat ? 0 : static_cast<std::uint8_t>(pattern * 29 + x / 3);
            px[2] = flat ? 0 : static_cast<std::uint8_t>(x * pattern);
            mask.data[row * width + x] = flat ? 255 : static_cast<std::uint8_t>(x * 5 + pattern);
        }
    }
}

std::string HugeHeaderStream(std::uint32_t width, std::uint32_t height, int bitDepth)
{
    // The IDAT holds only two header bytes and 64 zero bytes, whatever the width, height and bit
    // depth claim.
    const std::array<std::uint8_t, 2> zlibHeader = {0x78, 0x01};
    const std::string idat(zlibHeader.begin(), zlibHeader.end());
    return Header(width, height, bitDepth) + Chunk("IDAT", idat + std::string(64, '\0')) +
           Chunk("IEND", "");
}
