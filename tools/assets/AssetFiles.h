#pragma once
// Writing the generated pictures in the program's own formats: parts as PNG with alpha plus their
// image-info files, skin pictures as 24-bit BMP, icons as PNG and SVG. Every file is replaced
// whole or not at all, so a failed run leaves the old file.
#include <QImage>
#include <string>

#include "Icons.h"
#include "PartLibrary.h"

class MBytes;
class MImage;

// The picture's colours as an MImage (bottom-up BGR rows) and its alpha as a mask in the same row
// order. Fully transparent pixels keep colour 0.
void ToImageAndMask(const QImage& source, MImage& image, MBytes& mask);

// Each returns 0, or -1 after printing what failed.
int WritePartFiles(const std::string& folder, const PartPicture& part);
int WriteSkinBmp(const std::string& path, const QImage& picture);
int WriteTextFile(const std::string& path, const std::string& text);
int WriteIconFiles(const std::string& folder, const IconDrawing& icon);
