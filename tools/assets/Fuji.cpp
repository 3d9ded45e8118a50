// Wisteria: a hanging cluster of violet pea flowers (its root at the top, so the cluster hangs
// from the branch tip), an unopened cluster, and a feather-like compound leaf.
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

#include "DrawHelpers.h"
#include "PartLibrary.h"
#include "Supersampled.h"

namespace {

// One floret seen from the side: a pale, rounded standard petal with a yellow eye over a deep
// violet keel; `open` 0 is a closed lilac bud.
void DrawFloret(QPainter& p, QPointF at, double size, double open)
{
    const QColor keel = Mix(QColor(178, 160, 212), QColor(96, 56, 170), open);
    p.setPen(QPen(keel.darker(140), 0.25));
    p.setBrush(keel);
    p.drawEllipse(at + QPointF(0, size * 0.3), size * 0.42, size * 0.4);
    if (open < 0.35) return;
    QRadialGradient standard(at + QPointF(0, size * 0.05), size * 0.6);
    standard.setColorAt(0.0, QColor(246, 232, 150));
    standard.setColorAt(0.3, QColor(214, 196, 246));
    standard.setColorAt(1.0, Mix(QColor(180, 166, 222), QColor(150, 116, 222), open));
    p.setPen(QPen(QColor(110, 80, 170, 160), 0.25));
    p.setBrush(standard);
    p.drawEllipse(at + QPointF(0, -size * 0.08), size * 0.5, size * 0.36);
}

PartPicture DrawCluster()
{
    Supersampled canvas(22, 46);
    QPainter& p = canvas.painter();
    QPainterPath rachis(QPointF(10.5, 1.5));
    rachis.cubicTo(QPointF(11.5, 14), QPointF(9.5, 28), QPointF(11.0, 43));
    p.setPen(QPen(QColor(110, 120, 70), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(rachis);
    // Tiers of florets round the stem, widest at the top and opening from the top down. The
    // tip is drawn first so the fuller florets above overlap it.
    const int tiers = 14;
    for (int i = tiers - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / (tiers - 1);
        const QPointF onStem = rachis.pointAtPercent(0.1 + t * 0.88);
        // The first tier is a little smaller than the next ones, so the top is rounded.
        const double fullness = (1 - t) * std::min(1.0, 0.7 + t * 4);
        const double spread = 4.8 * fullness + 0.8;
        const double size = 3.7 * fullness + 1.9;
        const double open = 1 - t * t;
        const double shift = (i % 2 == 0) ? 0.5 : -0.5;
        for (double offset : {-1.0, 1.0}) {
            DrawFloret(p, onStem + QPointF(offset * spread + shift, 0), size, open);
        }
        DrawFloret(p, onStem + QPointF(shift, size * 0.25), size * 0.95, open);
    }
    return {"fuji_hana.txt", "fuji_hana.png", canvas.Finish(), 10, 1};
}

PartPicture DrawBudCluster()
{
    Supersampled canvas(12, 24);
    QPainter& p = canvas.painter();
    QPainterPath cone(QPointF(5.5, 1.5));
    cone.cubicTo(QPointF(10.0, 4.0), QPointF(8.0, 15.0), QPointF(5.8, 22.5));
    cone.cubicTo(QPointF(3.0, 15.0), QPointF(1.0, 4.0), QPointF(5.5, 1.5));
    QLinearGradient tint(QPointF(0, 1.5), QPointF(0, 22.5));
    tint.setColorAt(0.0, QColor(150, 124, 196));
    tint.setColorAt(0.6, QColor(170, 150, 206));
    tint.setColorAt(1.0, QColor(128, 150, 96));
    p.setPen(QPen(QColor(96, 84, 130, 170), 0.35));
    p.setBrush(tint);
    p.drawPath(cone);
    // Scales of the closed florets.
    p.setPen(QPen(QColor(110, 96, 150, 150), 0.3));
    for (int i = 0; i < 7; ++i) {
        const double y = 4.0 + i * 2.6;
        const double half = 3.2 - i * 0.4;
        p.drawArc(QRectF(5.6 - half, y - 1, half * 2, 2.2), 200 * 16, 140 * 16);
    }
    return {"fuji_tsubomi.txt", "fuji_tsubomi.png", canvas.Finish(), 5, 1};
}

PartPicture DrawLeaf()
{
    Supersampled canvas(22, 36);
    QPainter& p = canvas.painter();
    const double x = 10.5;
    p.setPen(QPen(QColor(98, 128, 58), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, 34.6), QPointF(x, 6));
    auto leaflet = [&](QPointF base, double angle, double length) {
        p.save();
        p.translate(base);
        p.rotate(angle);
        QLinearGradient across(QPointF(-1.6, 0), QPointF(1.6, 0));
        across.setColorAt(0.0, QColor(70, 132, 50));
        across.setColorAt(0.5, QColor(128, 184, 84));
        across.setColorAt(1.0, QColor(72, 136, 52));
        p.setPen(QPen(QColor(50, 98, 38, 170), 0.3));
        p.setBrush(across);
        p.drawPath(LeafBladePath(length, length * 0.42, 0.45));
        p.restore();
    };
    for (int i = 0; i < 4; ++i) {
        const double y = 29.0 - i * 6.0;
        const double length = 7.6 - i * 0.5;
        leaflet(QPointF(x, y), -62, length);
        leaflet(QPointF(x, y), 62, length);
    }
    leaflet(QPointF(x, 8.0), 0, 6.8);
    return {"fuji_happa.txt", "fuji_happa.png", canvas.Finish(), 10, 34};
}

}  // namespace

void AddFujiParts(std::vector<PartPicture>& parts)
{
    parts.push_back(DrawCluster());
    parts.push_back(DrawBudCluster());
    parts.push_back(DrawLeaf());
}
