#pragma once
// Writing a picture in the format its name asks for: BMP (24-bit), PNG (RGB, or RGBA when a mask
// gives the alpha) or JPEG (progressive, quality 80, as the program exports). Files are written
// whole or not at all.
#include <optional>
#include <string>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

enum class PictureFormat { Bmp, Png, Jpeg };

// By the extension, case ignored (.bmp, .png, .jpg, .jpeg); nothing for any other name.
std::optional<PictureFormat> PictureFormatFor(const std::string& path);

// 0, or -1 after the failure was reported naming the file. `alpha` (width x height bytes, bottom
// row first) is used only for PNG.
int WritePicture(const std::string& path, PictureFormat format, const MImage& image,
                 const MBytes* alpha);
