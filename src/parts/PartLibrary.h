#pragma once
// The part-image library: the folder "imga" beside the program holds pictures of flowers, buds,
// leaves and branches, each described by an image-info file (docs/formats/image-info-file.md)
// naming the picture and giving the part's root point, alpha value and fill colour.
#include <string>

#include "parts/MPartImage.h"

class CommandTarget;

// Reads the picture name (at most 259 bytes) into `pictureName` and the six parameters into
// `part`; reading stops at the first entry that does not match, later parameters keep their
// values. 0, or -1 after a message (caption: the path) when the file cannot be opened.
int ReadImageInfo(CommandTarget* window, const std::string& infoPath, std::string& pictureName,
                  MPartImage& part);
