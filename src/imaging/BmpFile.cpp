/*
 * Reads and writes uncompressed 24-bit BMP files as MImage values. LoadBmp checks the "BM" mark,
 * opens the file again, reads the file and info headers as raw blocks, takes width, height and
 * stride from them, and reads height times stride pixel bytes from offset 54. Each failure has its
 * own negative kBmp code; success gives the header's file size less 14. OpenBmp and WriteBmp add a
 * message for a command target, and WriteBmp writes through AtomicFile, so a failed write leaves
 * the previous file as it was.
 */
#include "imaging/BmpFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"
#include "imaging/StreamBytes.h"
#include "imaging/WriteFailure.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

constexpr long kPixelOffset = 54;  // 14-byte file header + 40-byte info header

// Each of the last four characters must match ".bmp" or ".BMP" at its position, so mixed-case
// endings such as ".bMp" pass too.
bool HasBmpName(const std::string& path)
{
    static constexpr char kLower[] = ".bmp";
    static constexpr char kUpper[] = ".BMP";
    if (path.size() < 4) {
        return false;
    }
    const std::size_t start = path.size() - 4;
    for (std::size_t i = 0; i < 4; ++i) {
        if (path[start + i] != kLower[i] && path[start + i] != kUpper[i]) {
            return false;
        }
    }
    return true;
}

// Whether the file opens and starts with "BM"; -1 when it does not open.
int StartsWithBm(const std::string& path)
{
    // -1 for a file that does not open, 0 for a wrong mark, so LoadBmp can report kBmpCannotOpen
    // and kBmpNotBmp apart.
    FileHandle file = OpenFileToRead(path);
    if (!file) {
        return -1;
    }
    char magic[2] = {0, 0};
    return std::fread(magic, 1, 2, file.get()) == 2 && magic[0] == 'B' && magic[1] == 'M' ? 1 : 0;
}

template <typename T>
bool ReadBlock(std::FILE* file, T& block)
{
    // Reads sizeof block bytes exactly as they lie in the file, with no conversion.
    return std::fread(&block, sizeof block, 1, file) == 1;
}

template <typename T>
bool WriteBlock(std::FILE* file, const T& block)
{
    return std::fwrite(&block, sizeof block, 1, file) == 1;
}

// Takes the size from the info header; the pixel block is height * stride bytes.
void TakeSize(MImage& image)
{
    const std::int64_t height = image.info.header.biHeight;
    image.width = image.info.header.biWidth;
    // A negative biHeight stores rows top-down; the magnitude is taken in 64 bits, so the lowest
    // int32 value does not overflow, and then clamped to int32.
    image.height = static_cast<std::int32_t>(std::min<std::int64_t>(
        height < 0 ? -height : height, std::numeric_limits<std::int32_t>::max()));
    image.stride = MImage::StrideFor(image.width);
}

// The pixel block after the headers; its size is checked against the file before allocating.
int ReadPixels(std::FILE* file, MImage& image)
{
    if (image.width < 1 || image.height < 1) {
        return kBmpNoPixels;
    }
    // Height times stride in 64 bits can exceed int32; that case is rejected below before any
    // allocation.
    const std::int64_t bytes = static_cast<std::int64_t>(image.height) * image.stride;
    if (std::fseek(file, kPixelOffset, SEEK_SET) != 0) {
        return kBmpSeekFailed;
    }
    const auto left = BytesLeft(file);
    // When the bytes left in the file are unknown, only the int32 limit applies; otherwise a
    // header promising more than the file holds fails here.
    if (bytes > std::numeric_limits<std::int32_t>::max() || (left && bytes > *left)) {
        return kBmpPixelsShort;
    }
    // The buffer is sized only after both checks, so a damaged header cannot ask for more than the
    // file can fill.
    image.pixels.Allocate(static_cast<std::int32_t>(bytes));
    if (std::fread(image.pixels.begin(), 1, static_cast<std::size_t>(bytes), file) !=
        static_cast<std::size_t>(bytes)) {
        return kBmpPixelsShort;
    }
    return 0;
}

int ReadHeadersAndPixels(std::FILE* file, MImage& image)
{
    if (!ReadBlock(file, image.fileHeader)) {
        return kBmpFileHeaderShort;
    }
    if (!ReadBlock(file, image.info.header)) {
        return kBmpInfoHeaderShort;
    }
    TakeSize(image);
    if (image.info.header.biCompression != 0) {
        return kBmpCompressed;
    }
    if (image.info.header.biBitCount != 24) {
        return kBmpNot24Bit;
    }
    if (const int result = ReadPixels(file, image); result < 0) {
        return result;
    }
    // The file size field minus the 14-byte file header; a damaged field still reads as success.
    return static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(image.fileHeader.fileSize) - 14, 0,
                                 std::numeric_limits<std::int32_t>::max()));
}

bool WriteImage(std::FILE* file, const MImage& image)
{
    const std::int64_t bytes = static_cast<std::int64_t>(image.height) * image.stride;
    // The 54 header bytes plus the pixels must fit the 32-bit file-size field of the header.
    if (image.width < 0 || image.height < 0 || bytes > image.pixels.length ||
        bytes + kPixelOffset > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    // The headers are built on a fresh MImage from width, height and stride alone, so any headers
    // stored in the image itself are not written.
    MImage headers;
    headers.width = image.width;
    headers.height = image.height;
    headers.stride = image.stride;
    headers.FillBmpHeaders();
    return WriteBlock(file, headers.fileHeader) && WriteBlock(file, headers.info.header) &&
           std::fwrite(image.pixels.begin(), 1, static_cast<std::size_t>(bytes), file) ==
               static_cast<std::size_t>(bytes);
}

}  // namespace

int IsBmpFile(const std::string& path)
{
    if (!HasBmpName(path)) {
        return 0;
    }
    return StartsWithBm(path);
}

int LoadBmp(MImage& image, const std::string& path)
{
    // The file is opened once for the mark and again for reading, so the headers are read from its
    // start.
    const int magic = StartsWithBm(path);
    if (magic < 0) {
        return kBmpCannotOpen;
    }
    if (magic == 0) {
        return kBmpNotBmp;
    }
    // The path is set before the headers are read, so it stays set even when reading fails.
    image.path = path;
    FileHandle file = OpenFileToRead(path);
    if (!file) {
        return kBmpReopenFailed;
    }
    return ReadHeadersAndPixels(file.get(), image);
}

int OpenBmp(CommandTarget* owner, const std::string& path, MImage& image)
{
    const MessageFile about(path);
    const int result = LoadBmp(image, path);
    // Any non-negative result, including the size from the header, becomes 0 for the caller.
    if (result >= 0) {
        return 0;
    }
    // Only a width or height below 1 gets the size message; every other failure gets the general
    // open message.
    if (result == kBmpNoPixels) {
        ShowMessage("画像サイズは４×４ピクセル以上にしてください。", "エラー", owner);
    } else {
        ShowMessage("BMPファイルオープンに失敗しました。", "失敗", owner);
    }
    return -1;
}

int WriteBmp(CommandTarget* owner, const std::string& path, const MImage& image)
{
    const MessageFile about(path);
    AtomicFile file(path);
    // A temporary file that did not open, a failed write or a failed commit all end here, and the
    // first errno that AtomicFile kept is added to the message as its reason.
    if (!file.IsOpen() || !WriteImage(file.Stream(), image) || !file.Commit()) {
        ShowMessage(WithWriteFailureReason("ファイル生成に失敗しました。", file.Error()), "Error",
                    owner);
        return -3;
    }
    return 0;
}
