#pragma once
// Canvas pictures as PNG streams whose chunks fall on the band layout of the canvas writer but
// whose data another writer might have made: bands that refer back into the band before (a sync
// flush instead of a full flush), a band's first row filtered against the row above, a chunk
// boundary one byte off, with or without a band record that vouches for them. The tests of every
// reading path feed them to each path and expect the same outcome.
#include <cstddef>
#include <string>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

struct BandStreamShape {
    bool syncFlush = false;        // bands may refer back into the band before
    bool firstRowUp = false;       // each band's first row is filtered Up
    std::size_t shiftedBytes = 0;  // the second IDAT gives this many bytes to the first
    bool record = false;           // a band record that vouches for the chunks as written
    const char* label = "";
};

// The picture (memory rows bottom first) with the mask as alpha, as such a stream.
std::string ForeignBandStream(const MImage& image, const MBytes& mask,
                              const BandStreamShape& shape);

// Colours and alpha that vary along and across rows, with flat runs like a canvas has and rows
// repeated a band apart (so a deflater that may look back finds them).
void MakeBandTestPicture(std::int32_t width, std::int32_t height, MImage& image, MBytes& mask);

// The IHDR of an 8-bit RGBA stream of this size and bit depth, followed by one small IDAT and IEND:
// a header that promises a picture far beyond the file.
std::string HugeHeaderStream(std::uint32_t width, std::uint32_t height, int bitDepth);
