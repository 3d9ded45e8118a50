// The neutral bud and branch parts of the default tree: a closed green bud with a hint of colour,
// and a soft round bark dab that the walker stamps along its trail.
#include <QLinearGradient>
#include <QRadialGradient>

#include "DrawHelpers.h"
#include "PartLibrary.h"
#include "Supersampled.h"

namespace {

PartPicture DrawBud()
{
    Supersampled canvas(12, 18);
    QPainter& p = canvas.painter();
    DrawStalk(p, QPointF(5.5, 12.5), QPointF(5.5, 16.6), 0.4, 1.4, QColor(82, 128, 52));
    QPainterPath bud(QPointF(5.5, 1.3));
    bud.cubicTo(QPointF(8.6, 4.0), QPointF(9.4, 9.5), QPointF(5.5, 13.2));
    bud.cubicTo(QPointF(1.6, 9.5), QPointF(2.4, 4.0), QPointF(5.5, 1.3));
    QLinearGradient tint(QPointF(0, 1.3), QPointF(0, 13.2));
    tint.setColorAt(0.0, QColor(214, 80, 140));
    tint.setColorAt(0.35, QColor(150, 120, 90));
    tint.setColorAt(0.6, QColor(104, 152, 70));
    tint.setColorAt(1.0, QColor(70, 120, 48));
    p.setPen(QPen(QColor(50, 90, 36, 170), 0.35));
    p.setBrush(tint);
    p.drawPath(bud);
    // Two sepals wrapping the lower half.
    p.setBrush(QColor(88, 140, 58));
    for (double a : {-24.0, 24.0}) {
        p.save();
        p.translate(5.5, 13.0);
        p.rotate(a);
        p.drawPath(LeafBladePath(6.5, 2.8, 0.45));
        p.restore();
    }
    p.setPen(QPen(QColor(230, 250, 200, 140), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.8, 5.0), QPointF(7.2, 8.0));
    return {"dummy_tsubomi.txt", "dummy_tsubomi.png", canvas.Finish(), 5, 16};
}

PartPicture DrawBranch()
{
    Supersampled canvas(9, 9);
    QPainter& p = canvas.painter();
    const QPointF c(4.0, 4.5);
    QRadialGradient bark(c + QPointF(-0.8, -0.8), 3.4);
    bark.setColorAt(0.0, QColor(150, 112, 76));
    bark.setColorAt(0.7, QColor(108, 76, 50));
    bark.setColorAt(1.0, QColor(84, 58, 38, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    p.drawEllipse(c, 3.3, 3.3);
    return {"dummy_eda.txt", "dummy_eda.png", canvas.Finish(), 4, 4};
}

}  // namespace

void AddPlaceholderParts(std::vector<PartPicture>& parts)
{
    // The default set's slot order is flower, bud, leaf, branch; the library lists the plant's
    // flower and leaf first, then these two.
    parts.push_back(DrawBud());
    parts.push_back(DrawBranch());
}
