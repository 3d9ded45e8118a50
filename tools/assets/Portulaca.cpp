// The default plant: a small moss-rose-like bloom (five broad magenta petals, yellow centre with
// stamens) and its fleshy, finger-like leaf.
#include <QLinearGradient>
#include <QRadialGradient>

#include "DrawHelpers.h"
#include "PartLibrary.h"
#include "Supersampled.h"

namespace {

void DrawBloomCentre(QPainter& p, QPointF c)
{
    QRadialGradient disc(c, 3.8);
    disc.setColorAt(0.0, QColor(255, 236, 120));
    disc.setColorAt(0.7, QColor(246, 190, 40));
    disc.setColorAt(1.0, QColor(214, 120, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, 3.8, 3.8);
    // Stamens: a ring of pollen-tipped threads, their angles fixed so the bloom looks the same
    // every time it is drawn.
    const double angles[] = {0, 27, 51, 80, 104, 131, 157, 183, 208, 236, 259, 287, 311, 337};
    for (int i = 0; i < 14; ++i) {
        const double radius = (i % 2 == 0) ? 4.3 : 3.5;
        const QPointF tip = Polar(c, radius, angles[i]);
        p.setPen(QPen(QColor(235, 170, 40, 200), 0.35));
        p.drawLine(Polar(c, 1.4, angles[i]), tip);
        p.setPen(QPen(QColor(190, 110, 20), 0.25));
        p.setBrush(QColor(255, 224, 70));
        p.drawEllipse(tip, 0.75, 0.75);
    }
    // The pistil: a pale knob with a five-armed stigma.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 244, 200));
    p.drawEllipse(c, 1.1, 1.1);
    p.setPen(QPen(QColor(255, 250, 225), 0.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) p.drawLine(c, Polar(c, 1.7, 36 + i * 72));
}

PartPicture DrawFlower()
{
    Supersampled canvas(34, 38);
    QPainter& p = canvas.painter();
    const QPointF c(16.5, 17.0);
    DrawStalk(p, QPointF(16.5, 27), QPointF(16.5, 36.6), 0.8, 1.7, QColor(82, 128, 52));
    // Two small sepals where the stalk meets the bloom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 146, 60));
    for (double a : {160.0, 200.0}) {
        p.save();
        p.translate(c);
        p.rotate(a);
        p.drawPath(LeafBladePath(14.0, 5.0, 0.6));
        p.restore();
    }
    QRadialGradient petal(c, 15.0);
    petal.setColorAt(0.0, QColor(140, 0, 72));
    petal.setColorAt(0.3, QColor(200, 18, 118));
    petal.setColorAt(0.62, QColor(230, 48, 148));
    petal.setColorAt(0.84, QColor(248, 118, 188));
    petal.setColorAt(1.0, QColor(255, 196, 228));
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        p.rotate(10 + i * 72);
        p.translate(-c);
        const QPainterPath shape = PetalPath(14.6, 15.2, 1.4).translated(c);
        p.setBrush(petal);
        p.setPen(QPen(QColor(128, 0, 70, 200), 0.45));
        p.drawPath(shape);
        // Faint veins fanning from the base.
        p.setPen(QPen(QColor(176, 14, 102, 70), 0.3));
        for (double v : {-22.0, 0.0, 22.0}) p.drawLine(Polar(c, 4.0, v), Polar(c, 12.0, v));
        p.restore();
    }
    DrawBloomCentre(p, c);
    return {"okinawamatsubabotan_hana.txt", "okinawamatsubabotan_hana.png", canvas.Finish(), 16,
            36};
}

PartPicture DrawLeaf()
{
    Supersampled canvas(9, 25);
    QPainter& p = canvas.painter();
    // A plump cylinder: rounded tip, narrowing to a short reddish base.
    QPainterPath body(QPointF(4.3, 24.6));
    body.cubicTo(QPointF(2.6, 22.0), QPointF(1.0, 14.0), QPointF(1.2, 7.0));
    body.cubicTo(QPointF(1.3, 3.2), QPointF(2.6, 1.2), QPointF(4.3, 1.2));
    body.cubicTo(QPointF(6.0, 1.2), QPointF(7.4, 3.2), QPointF(7.4, 7.0));
    body.cubicTo(QPointF(7.5, 14.0), QPointF(6.0, 22.0), QPointF(4.3, 24.6));
    body.closeSubpath();
    QLinearGradient across(QPointF(1.0, 0), QPointF(7.6, 0));
    across.setColorAt(0.0, QColor(46, 104, 36));
    across.setColorAt(0.3, QColor(92, 160, 62));
    across.setColorAt(0.55, QColor(140, 198, 96));
    across.setColorAt(0.8, QColor(84, 150, 56));
    across.setColorAt(1.0, QColor(40, 92, 32));
    p.setPen(QPen(QColor(36, 80, 28, 170), 0.35));
    p.setBrush(across);
    p.drawPath(body);
    // A warm flush at the base, as the fleshy leaves have where they join the stem.
    QLinearGradient base(QPointF(0, 25), QPointF(0, 17));
    base.setColorAt(0.0, QColor(150, 70, 60, 190));
    base.setColorAt(1.0, QColor(150, 70, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawPath(body);
    // The glossy highlight along the upper side.
    p.setPen(QPen(QColor(225, 248, 190, 170), 0.9, Qt::SolidLine, Qt::RoundCap));
    QPainterPath shine(QPointF(5.0, 19.0));
    shine.cubicTo(QPointF(5.5, 14.0), QPointF(5.6, 8.0), QPointF(5.0, 4.0));
    p.drawPath(shine);
    return {"okinawamatsubabotan_happa.txt", "okinawamatsubabotan_happa.png", canvas.Finish(), 4,
            24};
}

}  // namespace

void AddPortulacaParts(std::vector<PartPicture>& parts)
{
    parts.push_back(DrawFlower());
    parts.push_back(DrawLeaf());
}
