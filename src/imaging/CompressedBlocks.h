#pragma once
// The compressed blocks embedded in tree files: a plane block carries an MBytes (an alpha mask),
// an image block carries the whole pixel buffer of an MImage (rows with their fill). Both are
// Huffman coded (imaging/HuffmanCodec.h); byte layout in docs/formats/compressed-blocks.md.
// Blocks are read and written at the stream's current position; the caller owns the stream.
#include <cstdio>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

// Result: the number of code bits; -1 for an empty buffer (an 8-byte header of zeros is
// written so that readers stay in step); -2 when the bytes cannot be coded (nothing written);
// -3 when the stream refuses the bytes.
int WritePlaneBlock(const MBytes& bytes, std::FILE* file);

// Result: the number of bytes decoded; -1 when the header is short or a header field is not
// positive (the 8 header bytes stay consumed); -2 when the block is damaged or truncated.
// On failure `bytes` is left as it was.
int ReadPlaneBlock(MBytes& bytes, std::FILE* file);

// Result as WritePlaneBlock; the empty block is the 12-byte header of zeros.
int WriteImageBlock(const MImage& image, std::FILE* file);

// Result as ReadPlaneBlock (12 header bytes). On success the image gets the block's size and
// pixels; its BMP headers and path are not touched. On failure the image is left as it was.
int ReadImageBlock(MImage& image, std::FILE* file);
