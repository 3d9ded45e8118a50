// Pictures and settings files for `info` and `convert`.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CliArguments.h"
#include "InfoKinds.h"
#include "JsonWriter.h"
#include "imaging/FileHandle.h"
#include "imaging/PictureFile.h"
#include "settings/MInitInfo.h"

FileKind KindOfFile(const std::string& path)
{
    // For example, "Oak.QOB" yields ".qob" and is read as a canvas file.
    const std::string extension = LowerExtension(path);
    if (extension == ".ki") {
        return FileKind::Tree;
    }
    if (extension == ".qob") {
        return FileKind::Canvas;
    }
    if (extension == ".ini") {
        return FileKind::Settings;
    }
    // Every other extension, an empty one included, falls through to the picture reader.
    return FileKind::Picture;
}

const char* KindName(FileKind kind)
{
    switch (kind) {
        case FileKind::Tree:
            return "tree";
        case FileKind::Canvas:
            return "canvas";
        case FileKind::Settings:
            return "settings";
        case FileKind::Picture:
            return "picture";
    }
    // This is reached only for a value outside the four enumerators, which gets an empty name.
    return "";
}

int ReadPicture(const std::string& path, MImage& image, MBytes& mask)
{
    return OpenPictureWithMask(nullptr, path, image, mask);
}

int DescribePicture(const std::string& path, JsonWriter* json)
{
    MImage image;
    MBytes mask;
    const int result = ReadPicture(path, image, mask);
    if (result == 0 && json != nullptr) {
        json->Number("width", image.width);
        json->Number("height", image.height);
        // The picture counts as opaque only when every mask byte is 255. An empty mask also counts
        // as opaque, since all_of is true over no elements.
        json->Bool("opaque", std::all_of(mask.begin(), mask.end(),
                                         [](std::uint8_t alpha) { return alpha == 255; }));
    }
    return result;
}

int DescribeFile(FileKind kind, const std::string& path, JsonWriter* json, PictureCheck check)
{
    switch (kind) {
        case FileKind::Tree:
            return DescribeTreeFile(path, json);
        case FileKind::Canvas:
            return DescribeCanvasFile(path, json, check);
        case FileKind::Settings:
            return DescribeSettingsFile(path, json);
        case FileKind::Picture:
            return DescribePicture(path, json);
    }
    // An out-of-range kind gets -1, a negative result that info and convert treat as a refusal.
    return -1;
}
