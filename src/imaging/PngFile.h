#pragma once
// PNG pictures through libpng: the content test, the stream reader and writer (which work at the
// current position of an already open file, because canvas files embed a PNG stream), the path
// readers and writer, and the openers that report a failure to the user. Readers accept 8-bit
// gray, gray + alpha, RGB and RGBA, and produce an MImage in the program's layout (blue, green,
// red, bottom row first, zero row fill, headers filled) and optionally the alpha as a mask of
// width * height bytes in the same row order.
#include <cstdint>
#include <cstdio>
#include <string>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

class CommandTarget;

enum PngResult : int {
    kPngOk = 0,
    kPngUnsupportedColourType = -1,
    kPngNot8Bit = -2,
    kPngPalette = -3,
    kPngCannotOpen = -4,
    kPngNotPng = -5,
    kPngDamaged =
        -6,  // libpng rejected the data (bad chunk, CRC error, truncated, implausible size)
};

enum class PngMask { Without, With };   // whether a reader fills the mask from the alpha
enum class PngAlpha { Without, With };  // whether a writer stores the mask as the alpha

// 1 when the file starts with the 8-byte PNG signature, 0 when not, -4 when it cannot be opened.
int IsPngFile(const std::string& path);

// Reads one whole PNG stream (signature to IEND) from the file's current position and leaves the
// file just after it. With PngMask::With the mask becomes width * height bytes: the alpha
// samples, or 255 everywhere for a picture without alpha. Returns a PngResult; on failure the
// image and mask may be partly replaced and the stream position is undefined.
int ReadPngStream(std::FILE* file, MImage& image, MBytes& mask, PngMask withMask);

// A picture's size as its PNG header gives it.
struct PngPictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Reads a PNG stream from the file's current position only as far as its image data, and checks
// its header as ReadPngStream does (format, picture limits, rows the stream can hold): for a
// caller that reports a picture's size without its pixels. A PngResult; the stream position is
// undefined afterwards.
int ReadPngStreamHeader(std::FILE* file, PngPictureSize& size);

// Checks the signature, then reads the file; the mask is filled exactly when one is given.
int ReadPng(const std::string& path, MImage& image, MBytes* mask);

// ReadPng, then the image's path on success; a message box owned by `owner` on failure.
// 0 or -1.
int OpenPng(CommandTarget* owner, const std::string& path, MImage& image);
int OpenPngWithMask(CommandTarget* owner, const std::string& path, MImage& image, MBytes& mask);

// Writes `image` as one PNG stream at the file's current position: 8-bit RGB, or RGBA with the
// alpha taken from `mask` (width * height bytes, bottom row first). Not interlaced, the library's
// default compression and filters. 0, or -1 when libpng or the file reported an error or the
// image or mask is too small for its stated size.
int WritePngStream(std::FILE* file, const MImage& image, const MBytes& mask, PngAlpha withAlpha);

// Writes `image` as an RGB PNG file, replacing the file whole or not at all. 0, or -1 after a
// message box owned by `owner`.
int WRITE_PNG(CommandTarget* owner, const std::string& path, const MImage& image);
