#include "imaging/PngFile.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"
#include "imaging/PngReadLimits.h"
#include "imaging/StreamBytes.h"
#include "imaging/WriteFailure.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

// libpng reports errors here; control returns to the setjmp of the step that was running, so a
// damaged file fails that step instead of ending the program. Warnings are not shown.
[[noreturn]] void OnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp)
{
}

class PngReadGuard {
public:
    PngReadGuard(std::FILE* file, std::optional<std::int64_t> bytesLeft)
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning)),
          info(png ? png_create_info_struct(png) : nullptr)
    {
        if (info != nullptr) {
            png_init_io(png, file);
            LimitPngRead(png, bytesLeft);
        }
    }
    ~PngReadGuard() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReadGuard(const PngReadGuard&) = delete;
    PngReadGuard& operator=(const PngReadGuard&) = delete;

    png_structp png;
    png_infop info;
};

class PngWriteGuard {
public:
    explicit PngWriteGuard(std::FILE* file)
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning)),
          info(png ? png_create_info_struct(png) : nullptr)
    {
        if (info != nullptr) {
            png_init_io(png, file);
        }
    }
    ~PngWriteGuard() { png_destroy_write_struct(&png, &info); }
    PngWriteGuard(const PngWriteGuard&) = delete;
    PngWriteGuard& operator=(const PngWriteGuard&) = delete;

    png_structp png;
    png_infop info;
};

struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = PNG_INTERLACE_NONE;
    std::size_t rowBytes = 0;
};

// Pixel buffers: the rows in one block, plus the row pointers libpng wants. The bytes start
// undefined: libpng fills every row it reads (they are used only when the whole image was
// read) and BuildRows every row to be written.
struct PngRows {
    PngRows(std::size_t count, std::size_t rowBytes)
        : bytes(std::make_unique_for_overwrite<png_byte[]>(count * rowBytes)), pointers(count)
    {
        for (std::size_t row = 0; row < count; ++row) {
            pointers[row] = bytes.get() + row * rowBytes;
        }
    }
    std::unique_ptr<png_byte[]> bytes;
    std::vector<png_bytep> pointers;
};

// The setjmp steps below hold only trivially destructible locals: a longjmp out of libpng lands
// in them without skipping any destructor.
bool ReadHeaderChunks(png_structp png, png_infop info, PngHeader& header)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType,
                 &header.interlace, nullptr, nullptr);
    return true;
}

// Sizes libpng's row buffers (which png_read_update_info allocates), so only for a header within
// the limits.
bool StartRows(png_structp png, png_infop info, PngHeader& header)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header.rowBytes = png_get_rowbytes(png, info);
    return true;
}

// PNG row `row` (0 = top), as libpng gives it, into memory row height - 1 - row.
void StoreRow(const PngHeader& header, const png_byte* in, std::int32_t row, MImage& image,
              MBytes* mask);

// A picture that is not interlaced comes one row at a time through `row`, each stored as it
// arrives, so no second copy of the picture is made.
bool ReadRowByRow(png_structp png, const PngHeader& header, png_bytep row, MImage& image,
                  MBytes* mask)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (std::int32_t p = 0; p < image.height; ++p) {
        png_read_row(png, row, nullptr);
        StoreRow(header, row, p, image, mask);
    }
    png_read_end(png, nullptr);  // consume the chunks up to IEND: the stream ends up just after it
    return true;
}

// An interlaced picture is completed pass by pass: it is read whole, then stored.
bool ReadImageAndEnd(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Output row p (0 = top) from memory row height - 1 - p: red, green, blue[, alpha].
void BuildRow(const MImage& image, const MBytes* mask, std::int32_t p, png_bytep out)
{
    const std::int32_t memoryRow = image.height - 1 - p;
    const std::uint8_t* in =
        image.pixels.begin() + static_cast<std::int64_t>(memoryRow) * image.stride;
    if (mask == nullptr) {
        for (std::int32_t x = 0; x < image.width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        return;
    }
    const std::uint8_t* alpha = mask->begin() + static_cast<std::int64_t>(memoryRow) * image.width;
    for (std::int32_t x = 0; x < image.width; ++x, in += 3, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = alpha[x];
    }
}

// The rows are built one at a time into `row`, so no copy of the whole picture is made.
bool WriteStream(png_structp png, png_infop info, const PngHeader& header, const MImage& image,
                 const MBytes* mask, png_bytep row)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, header.width, header.height, 8, header.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::int32_t p = 0; p < image.height; ++p) {
        BuildRow(image, mask, p, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

int SamplesPerPixel(int colourType)
{
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 0;
    }
}

int CheckFormat(const PngHeader& header)
{
    if (header.colourType == PNG_COLOR_TYPE_PALETTE) {
        return kPngPalette;
    }
    if (SamplesPerPixel(header.colourType) == 0) {
        return kPngUnsupportedColourType;
    }
    return header.bitDepth == 8 ? kPngOk : kPngNot8Bit;
}

void StoreRow(const PngHeader& header, const png_byte* in, std::int32_t row, MImage& image,
              MBytes* mask)
{
    const std::int64_t memoryRow = image.height - 1 - row;
    std::uint8_t* out = image.pixels.begin() + memoryRow * image.stride;
    const int samples = SamplesPerPixel(header.colourType);
    if (samples == 4 && mask != nullptr) {
        // The canvas layout (colour and mask), in a loop without per-pixel choices.
        std::uint8_t* alpha = mask->begin() + memoryRow * image.width;
        for (std::int32_t x = 0; x < image.width; ++x, in += 4, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            alpha[x] = in[3];
        }
        return;
    }
    const bool colour = samples >= 3;
    const bool alphaToMask = mask != nullptr && (samples == 2 || samples == 4);
    for (std::int32_t x = 0; x < image.width; ++x, in += samples, out += 3) {
        out[0] = in[colour ? 2 : 0];
        out[1] = in[colour ? 1 : 0];
        out[2] = in[0];
        if (alphaToMask) {
            mask->data[memoryRow * image.width + x] = in[samples - 1];
        }
    }
}

bool ImageFitsItsSize(const MImage& image, const MBytes* mask)
{
    const std::int64_t pixels = static_cast<std::int64_t>(image.width) * image.height;
    return image.width >= 1 && image.height >= 1 && image.stride >= 3 * image.width &&
           static_cast<std::int64_t>(image.stride) * image.height <= image.pixels.length &&
           (mask == nullptr || pixels <= mask->length);
}

// Reads the chunks up to the image data and checks the header: a format the readers take, within
// the picture limits, rows the rest of the stream can hold. A PngResult.
int ReadAcceptedHeader(PngReadGuard& guard, std::optional<std::int64_t> bytesLeft,
                       PngHeader& header)
{
    if (guard.info == nullptr || !ReadHeaderChunks(guard.png, guard.info, header)) {
        return kPngDamaged;
    }
    if (const int format = CheckFormat(header); format != kPngOk) {
        return format;
    }
    if (!AllowedPngHeader(header.width, header.height) ||
        !StartRows(guard.png, guard.info, header) ||
        !PlausiblePngSize(header.width, header.height, header.rowBytes,
                          SamplesPerPixel(header.colourType), bytesLeft)) {
        return kPngDamaged;
    }
    return kPngOk;
}

const char* PngMessage(int code)
{
    switch (code) {
        case kPngCannotOpen:
            return "PNGファイルのオープンに失敗しました。";
        case kPngPalette:
            return "申し訳有りませんが、本ソフトはカラーパレット付きPNGファイルに対応していません"
                   "。";
        case kPngNot8Bit:
            return "PNGファイルの色深度が8bit以外です。本ソフトではPNGファイルは色深度8bitのみ対応"
                   "です。";
        case kPngUnsupportedColourType:
            return "PNGファイルのカラータイプが未対応です。";
        default:  // not a PNG, or one libpng could not read
            return "本ソフトで扱えるPNGファイルではありません。";
    }
}

int OpenPngInto(CommandTarget* owner, const std::string& path, MImage& image, MBytes* mask)
{
    const MessageFile about(path);
    const int result = ReadPng(path, image, mask);
    if (result < 0) {
        ShowMessage(PngMessage(result), "失敗", owner);
        return -1;
    }
    image.path = path;
    return 0;
}

}  // namespace

int IsPngFile(const std::string& path)
{
    FileHandle file = OpenFileToRead(path);
    if (!file) {
        return kPngCannotOpen;
    }
    std::array<png_byte, 8> signature{};
    const std::size_t got = std::fread(signature.data(), 1, signature.size(), file.get());
    return got == signature.size() && png_sig_cmp(signature.data(), 0, signature.size()) == 0 ? 1
                                                                                              : 0;
}

int ReadPngStream(std::FILE* file, MImage& image, MBytes& mask, PngMask withMask)
{
    // Measured before libpng starts reading ahead.
    const auto bytesLeft = BytesLeft(file);
    PngReadGuard guard(file, bytesLeft);
    PngHeader header;
    if (const int result = ReadAcceptedHeader(guard, bytesLeft, header); result != kPngOk) {
        return result;
    }
    // Read into a picture of its own, which replaces the caller's only when the whole stream was
    // read: a damaged stream leaves the caller's picture and mask as they were.
    const auto width = static_cast<std::int32_t>(header.width);
    const auto height = static_cast<std::int32_t>(header.height);
    MImage picture;
    picture.SetSizeFilled(width, height, 0);
    picture.FillBmpHeaders();
    MBytes alpha;
    MBytes* pictureMask = withMask == PngMask::With ? &alpha : nullptr;
    if (pictureMask != nullptr) {
        alpha.AllocateFilled(width * height, 255);  // within the limits: no overflow
    }
    if (header.interlace == PNG_INTERLACE_NONE) {
        PngRows row(1, header.rowBytes);
        if (!ReadRowByRow(guard.png, header, row.pointers.front(), picture, pictureMask)) {
            return kPngDamaged;
        }
    } else {
        PngRows rows(header.height, header.rowBytes);
        if (!ReadImageAndEnd(guard.png, rows.pointers.data())) {
            return kPngDamaged;
        }
        for (std::int32_t p = 0; p < height; ++p) {
            StoreRow(header, rows.pointers[static_cast<std::size_t>(p)], p, picture, pictureMask);
        }
    }
    picture.path = std::move(image.path);
    image = std::move(picture);
    if (pictureMask != nullptr) {
        mask = std::move(alpha);
    }
    return kPngOk;
}

int ReadPngStreamHeader(std::FILE* file, PngPictureSize& size)
{
    const auto bytesLeft = BytesLeft(file);
    PngReadGuard guard(file, bytesLeft);
    PngHeader header;
    if (const int result = ReadAcceptedHeader(guard, bytesLeft, header); result != kPngOk) {
        return result;
    }
    size.width = static_cast<std::int32_t>(header.width);
    size.height = static_cast<std::int32_t>(header.height);
    return kPngOk;
}

int ReadPng(const std::string& path, MImage& image, MBytes* mask)
{
    const int isPng = IsPngFile(path);
    if (isPng < 0) {
        return kPngCannotOpen;
    }
    if (isPng == 0) {
        return kPngNotPng;
    }
    FileHandle file = OpenFileToRead(path);
    if (!file) {
        return kPngCannotOpen;
    }
    MBytes unused;
    const int result = ReadPngStream(file.get(), image, mask != nullptr ? *mask : unused,
                                     mask != nullptr ? PngMask::With : PngMask::Without);
    return result < 0 ? result : kPngOk;
}

int OpenPng(CommandTarget* owner, const std::string& path, MImage& image)
{
    return OpenPngInto(owner, path, image, nullptr);
}

int OpenPngWithMask(CommandTarget* owner, const std::string& path, MImage& image, MBytes& mask)
{
    return OpenPngInto(owner, path, image, &mask);
}

int WritePngStream(std::FILE* file, const MImage& image, const MBytes& mask, PngAlpha withAlpha)
{
    const MBytes* alpha = withAlpha == PngAlpha::With ? &mask : nullptr;
    if (!ImageFitsItsSize(image, alpha)) {
        return -1;
    }
    PngHeader header;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.colourType = alpha != nullptr ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    PngRows row(1, static_cast<std::size_t>(image.width) * (alpha != nullptr ? 4 : 3));
    PngWriteGuard guard(file);
    if (guard.info == nullptr ||
        !WriteStream(guard.png, guard.info, header, image, alpha, row.pointers.front())) {
        return -1;
    }
    return std::ferror(file) == 0 ? 0 : -1;
}

int WRITE_PNG(CommandTarget* owner, const std::string& path, const MImage& image)
{
    const MessageFile about(path);
    AtomicFile file(path);
    if (!file.IsOpen()) {
        ShowMessage(
            WithWriteFailureReason("ファイルオープンに失敗しました。WRITE_PNG", file.Error()),
            "失敗", owner);
        return -1;
    }
    const MBytes noMask;
    if (WritePngStream(file.Stream(), image, noMask, PngAlpha::Without) != 0 || !file.Commit()) {
        ShowMessage(
            WithWriteFailureReason("PNGファイルの書き込みに失敗しました。WRITE_PNG", file.Error()),
            "失敗", owner);
        return -1;
    }
    return 0;
}
