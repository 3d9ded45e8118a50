// Cherry blossom: five pale pink notched petals round a rosy eye full of stamens, a pink bud in
// brown scales, and a saw-edged leaf.
#include <QLinearGradient>
#include <QRadialGradient>

#include "DrawHelpers.h"
#include "PartLibrary.h"
#include "Supersampled.h"

namespace {

// Paints back to front: stalk, five petals, the rosy eye, the stamens, and the pale dot on top.
// The last two numbers returned, (14, 32), sit at the lower end of the stalk and become the part's
// root point.
PartPicture DrawFlower()
{
    Supersampled canvas(30, 34);
    QPainter& p = canvas.painter();
    const QPointF c(14.5, 14.0);
    DrawStalk(p, QPointF(14.5, 22), QPointF(14.5, 32.6), 1.6, 1.1, QColor(112, 140, 64));
    // Each petal is drawn around the origin, so the gradient is centred there too.
    QRadialGradient petal(QPointF(0, 0), 13.0);
    petal.setColorAt(0.0, QColor(226, 96, 140));
    petal.setColorAt(0.35, QColor(246, 172, 198));
    petal.setColorAt(0.75, QColor(255, 224, 234));
    petal.setColorAt(1.0, QColor(255, 240, 244));
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        // Turns of 0, 72, 144, 216 and 288 degrees close the circle with five petals. There is no
        // translate back, so each PetalPath is drawn around the bloom centre.
        p.rotate(i * 72);
        p.setBrush(petal);
        p.setPen(QPen(QColor(214, 128, 160, 200), 0.4));
        p.drawPath(PetalPath(12.6, 10.4, 2.4));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    QRadialGradient eye(c, 4.0);
    eye.setColorAt(0.0, QColor(196, 40, 84));
    // The eye fades to zero alpha at its rim, so the red blends into the petal pink with no edge.
    eye.setColorAt(1.0, QColor(236, 130, 160, 0));
    p.setBrush(eye);
    p.drawEllipse(c, 4.0, 4.0);
    for (int i = 0; i < 20; ++i) {
        // Twenty stamens spaced 18 degrees apart, nudged by 0, 5 or 10 degrees so the ring looks
        // uneven: i = 4 gives 77 and i = 19 gives 347. Lengths alternate between 5.6 and 4.6.
        const double angle = i * 18 + (i % 3) * 5;
        const double length = (i % 2 == 0) ? 5.6 : 4.6;
        const QPointF tip = Polar(c, length, angle);
        p.setPen(QPen(QColor(250, 226, 232), 0.3));
        p.drawLine(Polar(c, 0.8, angle), tip);
        // The pen is turned off so each anther dot has no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 160, 70));
        p.drawEllipse(tip, 0.5, 0.5);
    }
    // Pen is still off from the loop, so this pale centre dot covers the stamens' inner ends with
    // no outline.
    p.setBrush(QColor(236, 240, 200));
    p.drawEllipse(c, 0.7, 0.7);
    return {"sakura_hana.txt", "sakura_hana.png", canvas.Finish(), 14, 32};
}

// The bud outline runs from its tip (5, 1.4) down to (5, 13) and back up, mirrored about x = 5.
// Three brown scales fan at -30, 0 and 30 degrees just below it. The root (5, 18) sits at the
// stalk's end.
PartPicture DrawBud()
{
    Supersampled canvas(11, 20);
    QPainter& p = canvas.painter();
    DrawStalk(p, QPointF(5, 13), QPointF(5, 18.6), 0.8, 1.0, QColor(112, 140, 64));
    QPainterPath bud(QPointF(5, 1.4));
    bud.cubicTo(QPointF(8.4, 3.5), QPointF(8.6, 9.0), QPointF(5, 13.0));
    bud.cubicTo(QPointF(1.4, 9.0), QPointF(1.6, 3.5), QPointF(5, 1.4));
    // Horizontal gradient across the bud's width, darker at both sides and lighter in the middle,
    // so the bud looks round.
    QLinearGradient tint(QPointF(2, 0), QPointF(8, 0));
    tint.setColorAt(0.0, QColor(220, 96, 136));
    tint.setColorAt(0.5, QColor(250, 176, 200));
    tint.setColorAt(1.0, QColor(214, 90, 130));
    p.setPen(QPen(QColor(180, 70, 106, 180), 0.35));
    p.setBrush(tint);
    p.drawPath(bud);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(132, 82, 60));
    for (double a : {-30.0, 0.0, 30.0}) {
        p.save();
        p.translate(5, 13.2);
        p.rotate(a);
        p.drawPath(LeafBladePath(4.2, 2.4, 0.5));
        p.restore();
    }
    return {"sakura_tsubomi.txt", "sakura_tsubomi.png", canvas.Finish(), 5, 18};
}

PartPicture DrawLeaf()
{
    Supersampled canvas(16, 32);
    QPainter& p = canvas.painter();
    DrawStalk(p, QPointF(7.5, 24), QPointF(7.5, 30.6), 0.0, 1.2, QColor(150, 86, 62));
    // The serrated outline is moved so its base sits at (7.5, 25), where the stalk starts and the
    // midrib begins.
    const QPainterPath blade = SerratedLeafPath(23.0, 12.5, 11).translated(7.5, 25.0);
    QLinearGradient across(QPointF(1.5, 0), QPointF(14, 0));
    across.setColorAt(0.0, QColor(58, 118, 46));
    across.setColorAt(0.45, QColor(110, 170, 76));
    across.setColorAt(1.0, QColor(64, 126, 50));
    p.setPen(QPen(QColor(42, 90, 34, 180), 0.35));
    p.setBrush(across);
    p.drawPath(blade);
    p.setPen(QPen(QColor(196, 226, 150, 200), 0.45));
    p.drawLine(QPointF(7.5, 25), QPointF(7.5, 3.5));
    p.setPen(QPen(QColor(160, 204, 120, 140), 0.3));
    for (int i = 0; i < 5; ++i) {
        // Five pairs of side veins: i = 0 runs from y 21 out to x 3.6 and 11.4 at y 18. i = 4 runs
        // from y 6.6 to x 5.2 and 9.8, narrowing towards the tip.
        const double y = 21.0 - i * 3.6;
        p.drawLine(QPointF(7.5, y), QPointF(3.6 + i * 0.4, y - 3.0));
        p.drawLine(QPointF(7.5, y), QPointF(11.4 - i * 0.4, y - 3.0));
    }
    return {"sakura_happa.txt", "sakura_happa.png", canvas.Finish(), 7, 30};
}

}  // namespace

// Appends flower, bud and leaf. Their "sakura_" picture names are the prefixes SampleBranches
// looks up.
void AddSakuraParts(std::vector<PartPicture>& parts)
{
    parts.push_back(DrawFlower());
    parts.push_back(DrawBud());
    parts.push_back(DrawLeaf());
}
