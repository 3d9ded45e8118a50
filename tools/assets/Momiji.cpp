// Japanese maple: the flower slot holds the scarlet autumn leaf (the tree's show), the bud slot a
// pair of winged seeds, the leaf slot the summer-green leaf of the same shape.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "DrawHelpers.h"
#include "PartLibrary.h"
#include "Supersampled.h"

namespace {

struct Lobe {
    double angle;   // 0 = up, clockwise
    double length;  // from the leaf's centre
};

constexpr Lobe kLobes[] = {{-112, 8.5}, {-72, 11.5}, {-36, 13.0}, {0, 14.0},
                           {36, 13.0},  {72, 11.5},  {112, 8.5}};

// A seven-lobed hand: each lobe a slim pointed finger with small teeth on its sides.
QPainterPath HandLeafPath(QPointF c)
{
    QPainterPath path;
    // Neighbouring fingers overlap near the centre; winding fill keeps the overlap solid.
    path.setFillRule(Qt::WindingFill);
    const int count = static_cast<int>(std::size(kLobes));
    for (int i = 0; i < count; ++i) {
        const Lobe& lobe = kLobes[i];
        const double before = i == 0 ? lobe.angle - 26 : (kLobes[i - 1].angle + lobe.angle) / 2;
        const double after =
            i == count - 1 ? lobe.angle + 26 : (lobe.angle + kLobes[i + 1].angle) / 2;
        const QPointF sinusBefore = Polar(c, 3.6, before);
        if (i == 0) path.moveTo(sinusBefore);
        const QPointF tip = Polar(c, lobe.length, lobe.angle);
        // Left side of the finger: up from the sinus to the tip with two teeth.
        for (int k = 1; k <= 4; ++k) {
            const double t = k / 5.0;
            const double width = (1 - t) * 3.4 + 0.2;
            const QPointF onAxis = Polar(c, 3.6 + (lobe.length - 3.6) * t, lobe.angle);
            const double teeth = (k % 2 == 0) ? 0.6 : 0.0;
            path.lineTo(Polar(onAxis, width + teeth, lobe.angle - 90));
        }
        path.lineTo(tip);
        for (int k = 4; k >= 1; --k) {
            const double t = k / 5.0;
            const double width = (1 - t) * 3.4 + 0.2;
            const QPointF onAxis = Polar(c, 3.6 + (lobe.length - 3.6) * t, lobe.angle);
            const double teeth = (k % 2 == 0) ? 0.6 : 0.0;
            path.lineTo(Polar(onAxis, width + teeth, lobe.angle + 90));
        }
        path.lineTo(Polar(c, 3.6, after));
    }
    path.lineTo(Polar(c, 2.0, 180));
    path.closeSubpath();
    return path;
}

PartPicture DrawHand(const char* info, const char* picture, const QColor& heart, const QColor& edge,
                     const QColor& vein, const QColor& stalk)
{
    Supersampled canvas(30, 34);
    QPainter& p = canvas.painter();
    const QPointF c(14.5, 17.0);
    DrawStalk(p, c, QPointF(14.5, 32.6), -1.2, 1.0, stalk);
    QRadialGradient fill(c, 14.0);
    fill.setColorAt(0.0, heart);
    fill.setColorAt(1.0, edge);
    p.setPen(QPen(heart.darker(160), 0.35));
    p.setBrush(fill);
    p.drawPath(HandLeafPath(c));
    p.setPen(QPen(vein, 0.4, Qt::SolidLine, Qt::RoundCap));
    for (const Lobe& lobe : kLobes) p.drawLine(c, Polar(c, lobe.length - 1.5, lobe.angle));
    return {info, picture, canvas.Finish(), 14, 32};
}

PartPicture DrawSeeds()
{
    Supersampled canvas(24, 16);
    QPainter& p = canvas.painter();
    const QPointF joint(11.5, 11.0);
    DrawStalk(p, joint, QPointF(11.5, 14.6), 0.5, 0.9, QColor(150, 70, 50));
    for (int side : {-1, 1}) {
        p.save();
        p.translate(joint);
        p.scale(side, 1);
        p.rotate(-62);
        // A wing: a long curved blade ending in a plump seed at the joint.
        QPainterPath wing(QPointF(0, 0));
        wing.cubicTo(QPointF(-2.6, -3), QPointF(-3.0, -8), QPointF(-1.0, -11.5));
        wing.cubicTo(QPointF(0.6, -9.5), QPointF(1.2, -4.0), QPointF(0, 0));
        QLinearGradient shade(QPointF(0, 0), QPointF(0, -11.5));
        shade.setColorAt(0.0, QColor(170, 60, 40));
        shade.setColorAt(1.0, QColor(232, 120, 80, 210));
        p.setPen(QPen(QColor(130, 44, 30, 180), 0.3));
        p.setBrush(shade);
        p.drawPath(wing);
        p.setPen(QPen(QColor(140, 40, 30, 110), 0.25));
        for (double x : {-0.6, -1.4}) p.drawLine(QPointF(0, -1), QPointF(x, -9.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 56, 36));
        p.drawEllipse(QPointF(-0.2, -1.3), 1.3, 1.8);
        p.restore();
    }
    return {"momiji_tsubomi.txt", "momiji_tsubomi.png", canvas.Finish(), 11, 14};
}

}  // namespace

void AddMomijiParts(std::vector<PartPicture>& parts)
{
    parts.push_back(DrawHand("momiji_hana.txt", "momiji_hana.png", QColor(178, 20, 22),
                             QColor(240, 92, 36), QColor(128, 16, 16, 150), QColor(140, 40, 30)));
    parts.push_back(DrawSeeds());
    parts.push_back(DrawHand("momiji_happa.txt", "momiji_happa.png", QColor(62, 130, 44),
                             QColor(136, 190, 70), QColor(40, 92, 30, 140), QColor(120, 96, 50)));
}
