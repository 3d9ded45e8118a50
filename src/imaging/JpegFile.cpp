#include "imaging/JpegFile.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdint>
#include <limits>
#include <vector>

#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"
#include "imaging/StreamBytes.h"
#include "imaging/WriteFailure.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

// Every 8 x 8 block of the full-resolution component costs at least one bit of entropy-coded
// data (its DC difference), so a Huffman-coded file holds at most 512 pixels per byte. A header
// promising more than twice that is refused before the library allocates its buffers.
constexpr std::int64_t kMaxPixelsPerByte = 1024;

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's error_exit (which would end the process): the library's own message routine
// runs, then control returns to the setjmp of the step that was running.
[[noreturn]] void OnJpegError(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// A libjpeg compressor or decompressor with the replaced error routine; destroyed with the guard
// once created.
template <typename Info>
struct JpegGuard {
    JpegGuard()
    {
        info.err = jpeg_std_error(&error.base);
        error.base.error_exit = OnJpegError;
    }
    ~JpegGuard()
    {
        if (created) {
            jpeg_destroy(reinterpret_cast<j_common_ptr>(&info));
        }
    }
    JpegGuard(const JpegGuard&) = delete;
    JpegGuard& operator=(const JpegGuard&) = delete;

    Info info{};
    JpegErrorManager error{};
    bool created = false;
};
using DecompressGuard = JpegGuard<jpeg_decompress_struct>;
using CompressGuard = JpegGuard<jpeg_compress_struct>;

// The setjmp steps below hold only trivially destructible locals: a longjmp out of libjpeg lands
// in them without skipping any destructor.
bool ReadHeader(DecompressGuard& guard, std::FILE* file)
{
    if (setjmp(guard.error.jump)) {
        return false;
    }
    jpeg_create_decompress(&guard.info);
    guard.created = true;
    jpeg_stdio_src(&guard.info, file);
    jpeg_read_header(&guard.info, TRUE);
    return true;
}

bool StartDecompress(DecompressGuard& guard)
{
    if (setjmp(guard.error.jump)) {
        return false;
    }
    jpeg_start_decompress(&guard.info);
    return true;
}

// Gray comes out as RGB from the library; CMYK and YCCK come out as CMYK, converted here (the
// library has no CMYK to RGB conversion).
void ChooseOutputColours(jpeg_decompress_struct& info)
{
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_RGB;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            break;
        default:
            break;
    }
}

bool PlausibleSize(const jpeg_decompress_struct& info, std::optional<std::int64_t> bytesLeft)
{
    const std::int64_t width = info.image_width;
    const std::int64_t height = info.image_height;
    if (width < 1 || height < 1 ||
        MImage::StrideFor(static_cast<std::int32_t>(width)) * height >
            std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    return !bytesLeft || width * height <= *bytesLeft * kMaxPixelsPerByte;
}

// Files with an Adobe marker (as written by the common editors) store CMYK inverted.
void CmykToBgr(const JSAMPLE* in, std::uint8_t* out, bool inverted)
{
    const int c = inverted ? in[0] : 255 - in[0];
    const int m = inverted ? in[1] : 255 - in[1];
    const int y = inverted ? in[2] : 255 - in[2];
    const int k = inverted ? in[3] : 255 - in[3];
    out[0] = static_cast<std::uint8_t>(y * k / 255);
    out[1] = static_cast<std::uint8_t>(m * k / 255);
    out[2] = static_cast<std::uint8_t>(c * k / 255);
}

// Scanline s (0 = top) goes to memory row height - 1 - s, red-green-blue turned to blue-green-red.
void StoreScanline(const jpeg_decompress_struct& info, const JSAMPLE* in, MImage& picture)
{
    const std::int64_t row =
        picture.height - 1 - static_cast<std::int64_t>(info.output_scanline - 1);
    std::uint8_t* out = picture.pixels.begin() + row * picture.stride;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    for (std::int32_t x = 0; x < picture.width; ++x, out += 3) {
        if (cmyk) {
            CmykToBgr(in, out, info.saw_Adobe_marker);
            in += 4;
        } else {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            in += 3;
        }
    }
}

bool ReadScanlines(DecompressGuard& guard, JSAMPROW row, MImage& picture)
{
    if (setjmp(guard.error.jump)) {
        return false;
    }
    while (guard.info.output_scanline < guard.info.output_height) {
        jpeg_read_scanlines(&guard.info, &row, 1);
        StoreScanline(guard.info, row, picture);
    }
    jpeg_finish_decompress(&guard.info);
    return true;
}

bool OutputIsUsable(const jpeg_decompress_struct& info)
{
    return (info.out_color_space == JCS_RGB && info.output_components == 3) ||
           (info.out_color_space == JCS_CMYK && info.output_components == 4);
}

bool CreateCompressor(CompressGuard& guard, std::FILE* file)
{
    if (setjmp(guard.error.jump)) {
        return false;
    }
    jpeg_create_compress(&guard.info);
    guard.created = true;
    jpeg_stdio_dest(&guard.info, file);
    return true;
}

void SetParameters(jpeg_compress_struct& info, const MImage& image, int quality, JpegScan scan)
{
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (scan == JpegScan::Progressive) {
        jpeg_simple_progression(&info);
    }
}

// Scanlines from the top: memory rows height - 1 down to 0, blue-green-red turned to RGB.
bool Compress(CompressGuard& guard, const MImage& image, int quality, JpegScan scan, JSAMPROW row)
{
    if (setjmp(guard.error.jump)) {
        return false;
    }
    SetParameters(guard.info, image, quality, scan);
    jpeg_start_compress(&guard.info, TRUE);
    for (std::int32_t memoryRow = image.height - 1; memoryRow >= 0; --memoryRow) {
        const std::uint8_t* in =
            image.pixels.begin() + static_cast<std::int64_t>(memoryRow) * image.stride;
        for (std::int32_t x = 0; x < image.width; ++x) {
            row[3 * x] = in[3 * x + 2];
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
        jpeg_write_scanlines(&guard.info, &row, 1);
    }
    jpeg_finish_compress(&guard.info);
    return true;
}

bool ImageFitsItsSize(const MImage& image)
{
    return image.width >= 1 && image.height >= 1 && image.stride >= 3 * image.width &&
           static_cast<std::int64_t>(image.stride) * image.height <= image.pixels.length;
}

}  // namespace

int IsJpegName(const std::string& path)
{
    static constexpr const char* kEndings[] = {".jpg", ".JPG", "jpeg", "JPEG"};
    if (path.size() < 4) {
        return 0;
    }
    const std::size_t start = path.size() - 4;
    for (std::size_t i = 0; i < 4; ++i) {
        bool matched = false;
        for (const char* ending : kEndings) {
            matched = matched || path[start + i] == ending[i];
        }
        if (!matched) {
            return 0;
        }
    }
    return 1;
}

int ReadJpegStream(std::FILE* file, MImage& image)
{
    // Measured before the library's source manager starts reading ahead.
    const auto bytesLeft = BytesLeft(file);
    DecompressGuard guard;
    if (!ReadHeader(guard, file) || !PlausibleSize(guard.info, bytesLeft)) {
        return 0;
    }
    ChooseOutputColours(guard.info);
    if (!StartDecompress(guard) || !OutputIsUsable(guard.info)) {
        return 0;
    }
    MImage picture;
    picture.SetSizeFilled(static_cast<std::int32_t>(guard.info.output_width),
                          static_cast<std::int32_t>(guard.info.output_height), 0);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(guard.info.output_width) *
                             static_cast<std::size_t>(guard.info.output_components));
    if (!ReadScanlines(guard, row.data(), picture)) {
        return 0;
    }
    image.pixels = std::move(picture.pixels);
    image.width = picture.width;
    image.height = picture.height;
    image.stride = picture.stride;
    image.FillBmpHeaders();
    return 1;
}

int ReadJpeg(const std::string& path, MImage& image)
{
    FileHandle file = OpenFileToRead(path);
    return file ? ReadJpegStream(file.get(), image) : 0;
}

int OpenJpeg(CommandTarget* owner, const std::string& path, MImage& image)
{
    const MessageFile about(path);
    if (ReadJpeg(path, image) != 1) {
        ShowMessage("JPEGファイルオープンに失敗しました。", "失敗", owner);
        return -1;
    }
    image.path = path;
    return 0;
}

int WriteJpegStream(std::FILE* file, const MImage& image, int quality, JpegScan scan)
{
    if (!ImageFitsItsSize(image)) {
        return 0;
    }
    std::vector<JSAMPLE> row(3 * static_cast<std::size_t>(image.width));
    CompressGuard guard;
    if (!CreateCompressor(guard, file) || !Compress(guard, image, quality, scan, row.data())) {
        return 0;
    }
    return std::ferror(file) == 0 ? 1 : 0;
}

int WRITE_JPEG(CommandTarget* owner, const std::string& path, const MImage& image, int quality)
{
    const MessageFile about(path);
    AtomicFile file(path);
    if (!file.IsOpen()) {
        ShowMessage(
            WithWriteFailureReason("ファイルオープンに失敗しました。WRITE_JPEG", file.Error()),
            "失敗", owner);
        return -1;
    }
    if (WriteJpegStream(file.Stream(), image, quality, JpegScan::Progressive) != 1 ||
        !file.Commit()) {
        ShowMessage(
            WithWriteFailureReason("JPEGファイル作成に失敗しました。WRITE_JPEG", file.Error()),
            "失敗", owner);
        return -1;
    }
    return 0;
}
