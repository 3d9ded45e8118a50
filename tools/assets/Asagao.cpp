// Morning glory: a wide blue trumpet with a white star in its throat, a furled spiral bud, and a
// heart-shaped leaf.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "DrawHelpers.h"
#include "PartLibrary.h"
#include "Supersampled.h"

namespace {

// The softly five-cornered rim of the open trumpet.
QPainterPath RimPath(QPointF c, double radius)
{
    QPainterPath path;
    const int samples = 90;
    // Samples 0 and 90 both fall at 0 and 360 degrees, so the last point repeats the first and
    // closeSubpath only seals the outline.
    for (int i = 0; i <= samples; ++i) {
        const double angle = i * 360.0 / samples;
        // cos(5 × angle) peaks every 72 degrees, so the radius swings between 0.93 and 1.0 times
        // radius and makes five corners; with radius 14.8 the rim runs from 13.76 out to 14.8.
        const double wave = std::cos(angle * 5 * 3.14159265358979 / 180.0);
        const QPointF point = Polar(c, radius * (0.965 + 0.035 * wave), angle);
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

PartPicture DrawFlower()
{
    Supersampled canvas(34, 38);
    QPainter& p = canvas.painter();
    const QPointF c(16.5, 16.0);
    DrawStalk(p, QPointF(16.5, 28), QPointF(16.5, 36.6), -0.8, 1.4, QColor(86, 132, 60));
    // The gradient radius equals the rim's largest radius, so the 1.0 stop lands on the five
    // corners and the whitish inner stops form the pale centre.
    QRadialGradient limb(c, 14.8);
    limb.setColorAt(0.0, QColor(255, 255, 246));
    limb.setColorAt(0.2, QColor(246, 248, 255));
    limb.setColorAt(0.36, QColor(150, 170, 246));
    limb.setColorAt(0.62, QColor(70, 86, 222));
    limb.setColorAt(0.9, QColor(54, 54, 196));
    limb.setColorAt(1.0, QColor(104, 84, 214));
    p.setPen(QPen(QColor(40, 36, 150, 200), 0.4));
    p.setBrush(limb);
    p.drawPath(RimPath(c, 14.8));
    // The five pale bands (the folds of the furled bud) running out from the throat.
    for (int i = 0; i < 5; ++i) {
        // Angles 0, 72, 144, 216 and 288 are where the rim's cosine wave peaks, so each band
        // points at a corner of the rim.
        const double angle = i * 72;
        QLinearGradient band(Polar(c, 3, angle), Polar(c, 14, angle));
        band.setColorAt(0.0, QColor(255, 255, 255, 200));
        band.setColorAt(1.0, QColor(200, 200, 255, 20));
        p.setPen(QPen(QBrush(band), 1.3, Qt::SolidLine, Qt::RoundCap));
        // The round cap adds 0.65 to the 13.6 end, reaching 14.25, still inside the 14.8 corner
        // the band points at.
        p.drawLine(Polar(c, 3, angle), Polar(c, 13.6, angle));
    }
    // Drawn last so it covers the bands' inner ends at radius 3; its edge fades to zero alpha, so
    // no circle outline shows.
    QRadialGradient throat(c, 3.0);
    throat.setColorAt(0.0, QColor(226, 236, 160));
    throat.setColorAt(1.0, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(throat);
    p.drawEllipse(c, 3.0, 3.0);
    // 16, 36 lie at the foot of the stalk drawn down to (16.5, 36.6).
    return {"asagao_hana.txt", "asagao_hana.png", canvas.Finish(), 16, 36};
}

PartPicture DrawBud()
{
    Supersampled canvas(11, 24);
    QPainter& p = canvas.painter();
    DrawStalk(p, QPointF(5.0, 18), QPointF(5.0, 22.6), 0.6, 1.1, QColor(86, 132, 60));
    // The two curves nearly mirror each other about x = 5, meeting at the tip (5.2, 1.4) and the
    // base (5.0, 18.5).
    QPainterPath bud(QPointF(5.2, 1.4));
    bud.cubicTo(QPointF(7.8, 6.0), QPointF(8.0, 13.0), QPointF(5.0, 18.5));
    bud.cubicTo(QPointF(2.0, 13.0), QPointF(2.6, 6.0), QPointF(5.2, 1.4));
    // The gradient spans exactly from the tip's y to the base's y, darkest at the tip and palest
    // at the base.
    QLinearGradient tint(QPointF(0, 1.4), QPointF(0, 18.5));
    tint.setColorAt(0.0, QColor(96, 100, 214));
    tint.setColorAt(0.7, QColor(196, 204, 244));
    tint.setColorAt(1.0, QColor(230, 236, 250));
    p.setPen(QPen(QColor(60, 60, 160, 180), 0.35));
    p.setBrush(tint);
    p.drawPath(bud);
    // The spiral twist of the furled petals.
    p.setPen(QPen(QColor(70, 70, 180, 160), 0.35));
    // Four strokes at y = 4.0, 7.4, 10.8 and 14.2, each rising 2.6 from left to right; the lowest
    // runs from (3.2, 16.8) to (6.8, 14.2), above the base at 18.5.
    for (int i = 0; i < 4; ++i) {
        const double y = 4.0 + i * 3.4;
        p.drawLine(QPointF(3.2, y + 2.6), QPointF(6.8, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 140, 62));
    for (double a : {-28.0, 28.0}) {
        // save and restore reset the transform on each pass, so the second sepal turns +28 degrees
        // from the stalk point instead of 56 degrees past the first.
        p.save();
        p.translate(5.0, 18.6);
        p.rotate(a);
        p.drawPath(LeafBladePath(5.4, 2.4, 0.4));
        p.restore();
    }
    return {"asagao_tsubomi.txt", "asagao_tsubomi.png", canvas.Finish(), 5, 22};
}

PartPicture DrawLeaf()
{
    Supersampled canvas(26, 30);
    QPainter& p = canvas.painter();
    const QPointF base(12.5, 17.0);
    DrawStalk(p, base, QPointF(12.5, 28.6), 1.0, 1.2, QColor(92, 134, 60));
    // A heart: two rounded lobes meeting at the stalk, tapering to a long point.
    QPainterPath heart(base);
    heart.cubicTo(QPointF(8.0, 21.5), QPointF(0.8, 19.0), QPointF(1.4, 12.0));
    heart.cubicTo(QPointF(2.0, 5.5), QPointF(8.0, 3.0), QPointF(12.5, 1.4));
    heart.cubicTo(QPointF(17.0, 3.0), QPointF(23.0, 5.5), QPointF(23.6, 12.0));
    heart.cubicTo(QPointF(24.2, 19.0), QPointF(17.0, 21.5), base);
    // The light centre sits up and left of the leaf's middle, shading the leaf darker toward its
    // lower right.
    QRadialGradient fill(QPointF(11.0, 9.0), 13.0);
    fill.setColorAt(0.0, QColor(128, 186, 84));
    fill.setColorAt(1.0, QColor(58, 122, 44));
    p.setPen(QPen(QColor(40, 88, 30, 180), 0.35));
    p.setBrush(fill);
    p.drawPath(heart);
    p.setPen(QPen(QColor(180, 220, 140, 170), 0.4, Qt::SolidLine, Qt::RoundCap));
    for (double a : {-70.0, -35.0, 0.0, 35.0, 70.0}) {
        // The middle vein gets 14.5; the side veins shorten with angle, so 35 gives 9.45 and 70
        // gives 8.4.
        const double length = a == 0 ? 14.5 : 10.5 - std::abs(a) * 0.03;
        p.drawLine(base, Polar(base, length, a));
    }
    // 12, 28 lie at the foot of the stalk drawn down to (12.5, 28.6).
    return {"asagao_happa.txt", "asagao_happa.png", canvas.Finish(), 12, 28};
}

}  // namespace

void AddAsagaoParts(std::vector<PartPicture>& parts)
{
    // Parts are appended in this order after whatever parts already holds.
    parts.push_back(DrawFlower());
    parts.push_back(DrawBud());
    parts.push_back(DrawLeaf());
}
