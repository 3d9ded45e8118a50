/*
 * Builds the preview scene for one plant. It draws a bough and two twigs with QPainter, turns the
 * picture into an MImage and mask, and stamps the plant's leaf, bud and flower parts along those
 * same paths through StampPart. Then it converts the result back to a QImage. PlantNames finds the
 * plant prefixes from the "_hana.png" picture names. DrawSampleBranch looks up "<plant>_hana",
 * "_happa" and "_tsubomi"; if the plant has no bud it uses "dummy_tsubomi". Before the stamps it
 * reseeds the project's generator with a fixed value.
 */
#include "SampleBranches.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "AssetFiles.h"
#include "engine/StampPart.h"
#include "imaging/Random.h"
#include "parts/MPartImage.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 200;
// Fixed seed given to SeedRandom just before stamping, so the stamps take the same draws on every
// call.
constexpr std::uint32_t kJitterSeed = 7;

// Compares pictureName exactly with name + ".png" and returns the first match. It returns nullptr
// when nothing matches. The pointer points into `parts`, so it is only valid while that vector is
// unchanged.
const PartPicture* FindPart(const std::vector<PartPicture>& parts, const std::string& name)
{
    const auto found = std::find_if(parts.begin(), parts.end(), [&](const PartPicture& part) {
        return part.pictureName == name + ".png";
    });
    return found == parts.end() ? nullptr : &*found;
}

// Splits the picture into colour image and mask through ToImageAndMask. It carries over the root
// point that StampPart places on the branch.
MPartImage ToPart(const PartPicture& picture)
{
    MPartImage part;
    ToImageAndMask(picture.image, part.image, part.mask);
    part.rootX = picture.rootX;
    part.rootY = picture.rootY;
    return part;
}

// Heading in whole degrees, counter-clockwise from the right, of a path at `t`.
int HeadingAt(const QPainterPath& path, double t)
{
    const int angle = static_cast<int>(std::lround(path.angleAtPercent(t)));
    // Folds the rounded angle into 0..359: -90 gives 270, and 359.6 rounds to 360, which gives 0.
    return ((angle % 360) + 360) % 360;
}

// Reads each pixel's bytes at PixelOffset and takes byte 2 as red and byte 0 as blue, so MImage
// stores blue, green, red. The output has no alpha.
QImage ToQImage(const MImage& image)
{
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = image.pixels.data.get() + image.PixelOffset(x, y);
            out.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
        }
    }
    return out;
}

}  // namespace

// Cuts each name before its last "_hana.png", so "sakura_hana.png" gives "sakura". Names come out
// in the order of `parts`, and a repeated flower gives a repeated name.
std::vector<std::string> PlantNames(const std::vector<PartPicture>& parts)
{
    std::vector<std::string> names;
    for (const PartPicture& part : parts) {
        const std::string& name = part.pictureName;
        const std::size_t suffix = name.rfind("_hana.png");
        if (suffix != std::string::npos) names.push_back(name.substr(0, suffix));
    }
    return names;
}

QImage DrawSampleBranch(const std::vector<PartPicture>& parts, const std::string& plant)
{
    // The branches: a main bough and two twigs, drawn as the walker's brush would leave them.
    QImage ground(kWidth, kHeight, QImage::Format_RGB32);
    ground.fill(QColor(244, 239, 226));
    QPainterPath bough(QPointF(24, 190));
    bough.cubicTo(QPointF(74, 150), QPointF(94, 100), QPointF(150, 72));
    // Each twig starts on the bough itself, at 45% and 70% of its length, so the twigs join it.
    QPainterPath twigA(bough.pointAtPercent(0.45));
    twigA.cubicTo(QPointF(114, 140), QPointF(160, 140), QPointF(196, 125));
    QPainterPath twigB(bough.pointAtPercent(0.7));
    twigB.cubicTo(QPointF(84, 90), QPointF(66, 70), QPointF(50, 54));
    {
        QPainter p(&ground);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(104, 74, 50), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(bough);
        p.setPen(QPen(QColor(104, 74, 50), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(twigA);
        p.drawPath(twigB);
    }
    MImage canvas;
    MBytes mask;
    ToImageAndMask(ground, canvas, mask);

    const PartPicture* flower = FindPart(parts, plant + "_hana");
    const PartPicture* leaf = FindPart(parts, plant + "_happa");
    const PartPicture* bud = FindPart(parts, plant + "_tsubomi");
    if (bud == nullptr) bud = FindPart(parts, "dummy_tsubomi");
    // With any part missing, the bare branches are returned without stamps.
    if (flower == nullptr || leaf == nullptr || bud == nullptr) return ToQImage(canvas);
    const MPartImage flowerPart = ToPart(*flower);
    const MPartImage leafPart = ToPart(*leaf);
    const MPartImage budPart = ToPart(*bud);

    SeedRandom(kJitterSeed);
    // The stamp position is truncated to whole pixels. The item angle and the path's heading at
    // `t` are both passed to StampPart.
    auto stamp = [&](const MPartImage& part, const QPainterPath& path, double t, int itemAngle) {
        const QPointF at = path.pointAtPercent(t);
        StampPart(canvas, mask, part, static_cast<int>(at.x()), static_cast<int>(at.y()), itemAngle,
                  HeadingAt(path, t));
    };
    // Leaves first along every branch, alternating sides; then buds, then flowers at the tips.
    int side = 1;
    for (const QPainterPath* path : {&bough, &twigA, &twigB}) {
        // t takes the values 0.15, 0.32, 0.49, 0.66 and 0.83, so each path gets five leaves.
        // `side` keeps flipping across the paths, so the angle goes +55, -55, +55 and so on, 15
        // leaves in all.
        for (double t = 0.15; t < 0.9; t += 0.17) {
            stamp(leafPart, *path, t, side * 55);
            side = -side;
        }
    }
    // Buds and flowers come after the leaves so they are stamped over them. t = 1.0 puts a flower
    // at the end of each path, and one more sits halfway along twigB.
    stamp(budPart, twigA, 0.6, 35);
    stamp(budPart, bough, 0.85, -40);
    stamp(flowerPart, bough, 1.0, 0);
    stamp(flowerPart, twigA, 1.0, 0);
    stamp(flowerPart, twigB, 1.0, 0);
    stamp(flowerPart, twigB, 0.5, -45);
    return ToQImage(canvas);
}
