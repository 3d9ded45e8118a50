#pragma once
// 24-bit uncompressed BMP files: the content test, the reader, the opener that reports a failure
// to the user and the writer. An MImage is laid out like a bottom-up BMP pixel block, so both
// directions copy whole blocks. Byte layout: docs/formats/bmp.md.
#include <string>

#include "imaging/MImage.h"

class CommandTarget;

// LoadBmp's failure codes.
enum BmpResult : int {
    kBmpCannotOpen = -100,  // the file cannot be opened
    kBmpNotBmp = -101,      // the first two bytes are not "BM"
    kBmpReopenFailed = -1,  // the file vanished between the two opens
    kBmpNot24Bit = -2,      // biBitCount != 24
    kBmpPixelsShort = -3,   // the pixel block is missing or shorter than the header says
    kBmpFileHeaderShort = -4,
    kBmpInfoHeaderShort = -5,
    kBmpCompressed = -7,  // biCompression != 0
    kBmpSeekFailed = -8,
    kBmpNoPixels = -9,  // width < 1 or height 0: a picture without pixels
};

// 1 when the name ends in ".bmp" (each character matching ".bmp" or ".BMP") and the file starts
// with "BM"; 0 when not; -1 when a file with such a name cannot be opened.
int IsBmpFile(const std::string& path);

// Reads the file into `image`: the headers exactly as stored, then height * stride pixel bytes
// from byte 54 (whatever the header's pixel offset says). On success the header's file size minus
// 14 (never negative); on failure a BmpResult code, the image partly overwritten and unusable.
int LoadBmp(MImage& image, const std::string& path);

// LoadBmp, with a message box owned by `owner` on failure. 0 or -1.
int OpenBmp(CommandTarget* owner, const std::string& path, MImage& image);

// Writes `image` as a 24-bit bottom-up BMP with headers computed from its size (the stored
// headers are ignored). The file is replaced whole or not at all. 0, or -3 after a message.
int WriteBmp(CommandTarget* owner, const std::string& path, const MImage& image);
