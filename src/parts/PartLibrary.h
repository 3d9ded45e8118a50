#pragma once
// The part-image library: the folder "imga" beside the program holds pictures of flowers, buds,
// leaves and branches, each described by an image-info file (docs/formats/image-info-file.md)
// naming the picture and giving the part's root point, alpha value and fill colour.
#include <array>
#include <string>

#include "parts/MPartImage.h"

class CommandTarget;

// Reads the picture name (at most 259 bytes) into `pictureName` and the six parameters into
// `part`; reading stops at the first entry that does not match, later parameters keep their
// values. 0, or -1 after a message (caption: the path) when the file cannot be opened.
int ReadImageInfo(CommandTarget* window, const std::string& infoPath, std::string& pictureName,
                  MPartImage& part);

// Fills four part images (flower, bud, leaf, branch) from their image-info files (paths relative
// to `programFolder`) and the pictures these name (relative to the library folder "imga" in it):
// all four files first, then the pictures. A file or picture that cannot be read shows its
// message and leaves that part without pixels; a null part is skipped. The current directory
// ends as the library folder. Result 0.
int LoadPartImagesFromInfo(CommandTarget* window, const std::string& programFolder,
                           const std::array<std::string, 4>& infoPaths,
                           const std::array<MPartImage*, 4>& parts);

// The default set for a new tree, relative to the program folder: the flower and leaf of the
// plant the default tree is named after, with placeholder bud and branch parts.
inline const std::array<std::string, 4> kDefaultPartInfoFiles = {
    "imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
    "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"};
