#pragma once
// The largest picture the program takes as a background, and a cheap look at a picture file's
// header for its size, so that a picture beyond the limit is refused before it is decoded (a
// 16000 x 16000 picture alone would take 768 MB).
#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 256000000;

struct PictureSize {
    std::int64_t width;
    std::int64_t height;
};

// The width and height a PNG, BMP or JPEG file's header gives; nothing for any other file or a
// header too short to tell (the reader then reports what is wrong).
std::optional<PictureSize> ReadPictureSize(const std::string& path);

// Whether a picture of this size is within both limits.
bool PictureSizeAllowed(const PictureSize& size);

// What the user is told when a picture is beyond them.
inline constexpr const char* kPictureTooLargeMessage =
    "画像サイズは一辺16384ピクセル以下、2億5600万ピクセル以下にしてください。";
