#pragma once
// JPEG pictures through libjpeg (the classic 6b interface): the name test, the stream and path
// readers, the opener that reports a failure to the user and the writers. Readers produce an
// MImage in the program's layout (blue, green, red, bottom row first, zero row fill, headers
// filled); gray and CMYK files are converted to colour. Fatal library errors fail the operation
// and never end the program.
#include <cstdio>
#include <string>

#include "imaging/MImage.h"

class CommandTarget;

enum class JpegScan { Sequential, Progressive };

// 1 when each of the last four characters of the path matches the character at the same
// position in ".jpg", ".JPG", "jpeg" or "JPEG" (so .jpg, .JPG, .jpeg, .Jpg, .peg pass); else 0.
// The contents are not examined.
int IsJpegName(const std::string& path);

// Decodes one JPEG from the file's current position into `image` (its path is kept).
// 1 on success, 0 on failure (the image is then unchanged).
int ReadJpegStream(std::FILE* file, MImage& image);
// 1 on success, 0 when the file cannot be opened or decoded.
int ReadJpeg(const std::string& path, MImage& image);
// ReadJpeg, then the image's path; a message box owned by `owner` on failure. 0 or -1.
int OpenJpeg(CommandTarget* owner, const std::string& path, MImage& image);

// Encodes `image` at the file's current position with the given quality (0..100, baseline
// quantisation tables). 1 on success, 0 on failure (libjpeg error, write error, or an image too
// small for its stated size).
int WriteJpegStream(std::FILE* file, const MImage& image, int quality, JpegScan scan);
// Writes `image` as a progressive JPEG file, replacing the file whole or not at all. 0, or -1
// after a message box owned by `owner`.
int WRITE_JPEG(CommandTarget* owner, const std::string& path, const MImage& image, int quality);
