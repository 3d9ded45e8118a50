/*
 * Chooses a picture format from a file's extension and writes an image in that format. BMP, plain
 * PNG and JPEG go to their library writers. A PNG with an alpha mask is streamed into an
 * AtomicFile, which is committed only after the whole stream has been written.
 */
#include "PictureOutput.h"

#include "CliArguments.h"
#include "CliPlatform.h"
#include "imaging/AtomicFile.h"
#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PngFile.h"

namespace {

constexpr int kExportQuality = 80;

int WritePngWithAlpha(const std::string& path, const MImage& image, const MBytes& alpha)
{
    // Writing goes through AtomicFile, so nothing reaches `path` unless Commit succeeds.
    AtomicFile file(path);
    if (!file.IsOpen()) {
        ReportError(path, "cannot create the file", file.Error());
        return -1;
    }
    // The `||` short-circuits, so Commit is reached only when the stream write returned 0. A
    // failed write is never committed.
    if (WritePngStream(file.Stream(), image, alpha, PngAlpha::With) != 0 || !file.Commit()) {
        ReportError(path, "cannot write the file", file.Error());
        return -1;
    }
    return 0;
}

}  // namespace

std::optional<PictureFormat> PictureFormatFor(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    if (extension == ".bmp") {
        return PictureFormat::Bmp;
    }
    if (extension == ".png") {
        return PictureFormat::Png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return PictureFormat::Jpeg;
    }
    return std::nullopt;
}

int WritePicture(const std::string& path, PictureFormat format, const MImage& image,
                 const MBytes* alpha)
{
    switch (format) {
        case PictureFormat::Bmp:
            // WriteBmp's result is reduced to 0 or -1 to keep this function's contract.
            return WriteBmp(nullptr, path, image) == 0 ? 0 : -1;
        case PictureFormat::Png:
            // Without a mask the PNG is written as plain RGB, and the writer's own result is
            // returned.
            return alpha != nullptr ? WritePngWithAlpha(path, image, *alpha)
                                    : WRITE_PNG(nullptr, path, image);
        case PictureFormat::Jpeg:
            return WRITE_JPEG(nullptr, path, image, kExportQuality);
    }
    // This is reached only for a value outside the three enumerators, which is treated as a
    // failure.
    return -1;
}
