/*
 * Turns QImages into the program's own image types and writes them to disk. ToImageAndMask splits
 * a picture into BGR pixels and a one-byte-per-pixel alpha mask, which WritePng hands to the PNG
 * writer. WritePartFiles pairs that PNG with a text file holding the root point and the average
 * colour. Text, PNG and SVG output go through WriteReplacing, which commits an AtomicFile only
 * when the writer returned 0. WriteIconFiles renders each entry of kIconSizes on a Supersampled
 * canvas, then draws the icon once more as a 256-unit SVG.
 */
#include "AssetFiles.h"

#include <QBuffer>
#include <QSvgGenerator>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "Supersampled.h"
#include "imaging/AtomicFile.h"
#include "imaging/BmpFile.h"
#include "imaging/MImage.h"
#include "imaging/PngFile.h"

void ToImageAndMask(const QImage& source, MImage& image, MBytes& mask)
{
    // Format_ARGB32 is unpremultiplied, so qRed, qGreen and qBlue read the straight colour rather
    // than colour scaled by alpha.
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    image.SetSizeFilled(picture.width(), picture.height(), 0);
    image.FillBmpHeaders();
    mask.AllocateFilled(picture.width() * picture.height(), 0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // Mask rows run bottom-up: in a 34 by 38 picture, row y = 0 lands in mask row 37, bytes
        // 1258 to 1291.
        const int memoryRow = picture.height() - 1 - y;
        for (int x = 0; x < picture.width(); ++x) {
            std::uint8_t* pixel = image.pixels.data.get() + image.PixelOffset(x, y);
            // Bytes go in blue, green, red order.
            pixel[0] = static_cast<std::uint8_t>(qBlue(row[x]));
            pixel[1] = static_cast<std::uint8_t>(qGreen(row[x]));
            pixel[2] = static_cast<std::uint8_t>(qRed(row[x]));
            mask.data[memoryRow * picture.width() + x] = static_cast<std::uint8_t>(qAlpha(row[x]));
        }
    }
}

namespace {

// Runs `write` on a temporary file beside `path` and renames it over `path` when it succeeded.
int WriteReplacing(const std::string& path, const std::function<int(std::FILE*)>& write)
{
    AtomicFile file(path);
    // The conditions short-circuit: write runs only on an open file, and Commit only after write
    // returned 0.
    if (!file.IsOpen() || write(file.Stream()) != 0 || !file.Commit()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return -1;
    }
    return 0;
}

// The alpha-weighted average colour: the fill given to pixels a rotation uncovers.
QColor AverageColour(const QImage& picture)
{
    // Sums need 64 bits: each pixel adds up to 255 × 255 = 65025, so a 256 by 256 picture could
    // reach about 4.3 billion, past a 32-bit int.
    long long sum[3] = {0, 0, 0}, weight = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            sum[0] += qRed(pixel) * qAlpha(pixel);
            sum[1] += qGreen(pixel) * qAlpha(pixel);
            sum[2] += qBlue(pixel) * qAlpha(pixel);
            weight += qAlpha(pixel);
        }
    }
    // A wholly transparent picture has no weight and falls back to black instead of dividing by
    // zero.
    if (weight == 0) return QColor(0, 0, 0);
    // Example: red 200 at alpha 255 plus red 0 at alpha 85 gives 51000 / 340 = 150.
    return QColor(static_cast<int>(sum[0] / weight), static_cast<int>(sum[1] / weight),
                  static_cast<int>(sum[2] / weight));
}

std::string InfoText(const PartPicture& part)
{
    const QColor fill = AverageColour(part.image);
    std::ostringstream out;
    // The first line is the PNG's name; the fill colour is the alpha-weighted average.
    out << part.pictureName << '\n'
        << "HANA_ROOT_X=" << part.rootX << '\n'
        << "HANA_ROOT_Y=" << part.rootY << '\n'
        << "HANA_ALPHA=255\n"
        << "HANA_BGC_R=" << fill.red() << '\n'
        << "HANA_BGC_G=" << fill.green() << '\n'
        << "HANA_BGC_B=" << fill.blue() << '\n';
    return out.str();
}

int WritePng(const std::string& path, const QImage& picture)
{
    MImage image;
    MBytes mask;
    ToImageAndMask(picture, image, mask);
    // The lambda captures image and mask by reference; they outlive it, since WriteReplacing
    // returns before this function does.
    return WriteReplacing(
        path, [&](std::FILE* file) { return WritePngStream(file, image, mask, PngAlpha::With); });
}

}  // namespace

int WritePartFiles(const std::string& folder, const PartPicture& part)
{
    // The info file is written only once the PNG succeeded.
    if (WritePng(folder + "/" + part.pictureName, part.image) != 0) return -1;
    return WriteTextFile(folder + "/" + part.infoName, InfoText(part));
}

int WriteSkinBmp(const std::string& path, const QImage& picture)
{
    MImage image;
    MBytes unusedMask;
    ToImageAndMask(picture, image, unusedMask);
    // The mask is dropped, and any non-zero result from WriteBmp becomes -1.
    return WriteBmp(nullptr, path, image) == 0 ? 0 : -1;
}

int WriteTextFile(const std::string& path, const std::string& text)
{
    return WriteReplacing(path, [&](std::FILE* file) {
        // A short write counts as failure, so the partly written temporary file is never
        // committed.
        return std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : -1;
    });
}

int WriteIconFiles(const std::string& folder, const IconDrawing& icon)
{
    for (int size : kIconSizes) {
        const std::string sizeFolder =
            folder + "/" + std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(sizeFolder);
        Supersampled canvas(size, size);
        // Scaling by size / 256 lets the icon draw in 256-unit coordinates at every size; a size
        // of 48 scales by 0.1875.
        canvas.painter().scale(size / 256.0, size / 256.0);
        icon.draw(canvas.painter(), size);
        // The first failing size returns at once; sizes already written stay on disk.
        if (WritePng(sizeFolder + "/" + icon.name + ".png", canvas.Finish()) != 0) return -1;
    }
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    // Size and view box are both 256, so drawing units map one to one onto the SVG.
    generator.setSize(QSize(256, 256));
    generator.setViewBox(QRect(0, 0, 256, 256));
    generator.setTitle(QString::fromStdString(icon.name));
    {
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.draw(painter, 256);
    }
    std::filesystem::create_directories(folder + "/scalable");
    return WriteTextFile(folder + "/scalable/" + icon.name + ".svg", svg.data().toStdString());
}
