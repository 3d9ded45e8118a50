/*
 * Draws the three desktop icons as vectors on a 256-unit square. Each drawing function also takes
 * the target pixel size, so strokes can be thickened and small details dropped. IconDrawings pairs
 * each file base name with its drawing function in a static list. The two document icons share
 * DrawSheet, which draws the paper and returns the area for the picture, and all three icons use
 * DrawTree at different scales.
 */
#include "Icons.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Line widths in icon units that stay at least about one pixel wide at small sizes.
double Stroke(double units, int pixelSize)
{
    // 256 / pixelSize units equals one output pixel, and strokes are kept at no less than 1.1 of
    // that. At 16 px the minimum is 17.6 units, so a 10-unit frame widens; at 256 px it is 1.1 and
    // leaves the frame at 10.
    return std::max(units, 256.0 / pixelSize * 1.1);
}

void DrawBlossom(QPainter& p, QPointF c, double r)
{
    // The petal shades from a dark centre to a pale rim, and a yellow eye of 0.32 times the radius
    // is drawn on top.
    QRadialGradient petal(c, r);
    petal.setColorAt(0.0, QColor(178, 10, 96));
    petal.setColorAt(0.6, QColor(228, 46, 146));
    petal.setColorAt(1.0, QColor(255, 150, 206));
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(252, 214, 72));
    p.drawEllipse(c, r * 0.32, r * 0.32);
}

// A small tree: a curving trunk with two boughs, green foliage and blossoms.
void DrawTree(QPainter& p, QPointF base, double scale, int pixelSize)
{
    // Maps tree-local coordinates, where the trunk foot is the origin and up is negative y, to
    // icon units scaled about base.
    auto at = [&](double x, double y) { return base + QPointF(x, y) * scale; };
    p.setBrush(Qt::NoBrush);
    QPainterPath trunk(at(0, 0));
    trunk.cubicTo(at(-6, -30), at(10, -50), at(2, -80));
    QPainterPath left(at(0, -44));
    left.cubicTo(at(-16, -54), at(-30, -60), at(-42, -76));
    QPainterPath right(at(2, -58));
    right.cubicTo(at(18, -66), at(30, -72), at(40, -90));
    // Branch widths scale with the tree, then pass through Stroke so they stay visible at small
    // sizes.
    p.setPen(QPen(QColor(96, 64, 44), Stroke(13 * scale, pixelSize), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trunk);
    p.setPen(QPen(QColor(96, 64, 44), Stroke(8 * scale, pixelSize), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(Qt::NoPen);
    const QPointF leaves[] = {{-44, -82}, {-28, -92}, {40, -96},
                              {22, -104}, {2, -112},  {-14, -106}};
    for (const QPointF& leaf : leaves) {
        // Offsetting the gradient centre by (-4, -4) puts the highlight on each foliage ball's
        // upper left.
        QRadialGradient green(at(leaf.x() - 4, leaf.y() - 4), 20 * scale);
        green.setColorAt(0.0, QColor(136, 196, 96));
        green.setColorAt(1.0, QColor(64, 128, 54));
        p.setBrush(green);
        p.drawEllipse(at(leaf.x(), leaf.y()), 17 * scale, 14 * scale);
    }
    // Blossoms are drawn after the foliage so they sit on top of it.
    const QPointF blossoms[] = {{-40, -80}, {36, -96}, {4, -110}, {-14, -94}};
    for (const QPointF& blossom : blossoms)
        DrawBlossom(p, at(blossom.x(), blossom.y()), 11 * scale);
}

void DrawProgram(QPainter& p, int pixelSize)
{
    const QRectF tile(12, 12, 232, 232);
    QLinearGradient sky(tile.topLeft(), tile.bottomLeft());
    sky.setColorAt(0.0, QColor(250, 244, 228));
    sky.setColorAt(1.0, QColor(226, 212, 184));
    p.setPen(QPen(QColor(58, 40, 34), Stroke(10, pixelSize)));
    p.setBrush(sky);
    p.drawRoundedRect(tile, 44, 44);
    // The inner border and the sun are drawn only at 32 px and larger; the 16 px icon leaves them
    // out.
    if (pixelSize >= 32) {
        p.setPen(QPen(QColor(196, 160, 96), 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(12, 12, -12, -12), 34, 34);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(246, 220, 170));
        p.drawEllipse(QPointF(184, 72), 22, 22);
    }
    // The ground, then the tree on it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 150, 90));
    QPainterPath ground(QPointF(24, 212));
    ground.cubicTo(QPointF(70, 190), QPointF(186, 190), QPointF(232, 212));
    ground.lineTo(232, 232);
    ground.lineTo(24, 232);
    ground.closeSubpath();
    // Cut to the tile's shape as geometry rather than with a clip, which SVG output would lose.
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, 44, 44);
    p.drawPath(ground.intersected(tileShape));
    // At scale 1.3 the trunk rises from y = 204 to 204 - 80 * 1.3 = 100.
    DrawTree(p, QPointF(124, 204), 1.3, pixelSize);
}

// A sheet with a folded corner; returns the area left for the picture on it.
QRectF DrawSheet(QPainter& p, int pixelSize)
{
    // The fold is cut 56 units from the top-right corner, and the corner triangle is drawn over it
    // afterwards as the turned-back flap.
    const double fold = 56;
    QPainterPath sheet(QPointF(40, 16));
    sheet.lineTo(216 - fold, 16);
    sheet.lineTo(216, 16 + fold);
    sheet.lineTo(216, 240);
    sheet.lineTo(40, 240);
    sheet.closeSubpath();
    QLinearGradient paper(QPointF(40, 16), QPointF(216, 240));
    paper.setColorAt(0.0, QColor(255, 253, 246));
    paper.setColorAt(1.0, QColor(232, 224, 206));
    p.setPen(QPen(QColor(104, 86, 70), Stroke(6, pixelSize), Qt::SolidLine, Qt::SquareCap,
                  Qt::RoundJoin));
    p.setBrush(paper);
    p.drawPath(sheet);
    QPainterPath corner(QPointF(216 - fold, 16));
    corner.lineTo(216 - fold, 16 + fold);
    corner.lineTo(216, 16 + fold);
    corner.closeSubpath();
    p.setBrush(QColor(214, 200, 176));
    p.drawPath(corner);
    // The picture area starts at y = 84, below the fold, which ends at y = 72.
    return QRectF(60, 84, 136, 136);
}

void DrawCanvasDocument(QPainter& p, int pixelSize)
{
    const QRectF picture = DrawSheet(p, pixelSize);
    // A framed landscape: a sky, a meadow and three trees, the canvas the program grows.
    QLinearGradient sky(picture.topLeft(), picture.bottomLeft());
    sky.setColorAt(0.0, QColor(150, 186, 226));
    sky.setColorAt(1.0, QColor(232, 226, 210));
    p.setPen(QPen(QColor(70, 60, 56), Stroke(4, pixelSize)));
    p.setBrush(sky);
    p.drawRect(picture);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(124, 160, 92));
    // The frame's pen is centred on the rectangle edge, so insetting by half its width keeps the
    // meadow inside it; at 16 px that is 17.6 / 2 = 8.8 units.
    const double frame = Stroke(4, pixelSize) / 2;
    p.drawRect(QRectF(picture.left() + frame, picture.bottom() - 30, picture.width() - 2 * frame,
                      30 - frame));
    // Both trees stay inside the picture, so no clipping is needed.
    DrawTree(p, QPointF(picture.left() + 42, picture.bottom() - 18), 0.6, pixelSize);
    DrawTree(p, QPointF(picture.left() + 90, picture.bottom() - 14), 0.74, pixelSize);
}

void DrawTreeDocument(QPainter& p, int pixelSize)
{
    const QRectF picture = DrawSheet(p, pixelSize);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 196, 160));
    // A flat ellipse just below the trunk foot serves as the tree's ground patch.
    p.drawEllipse(QPointF(picture.center().x(), picture.bottom() - 8), 46, 10);
    DrawTree(p, QPointF(picture.center().x(), picture.bottom() - 10), 1.0, pixelSize);
}

}  // namespace

const std::vector<IconDrawing>& IconDrawings()
{
    // Built once on the first call; the returned reference stays valid for the rest of the run.
    static const std::vector<IconDrawing> drawings = {
        {"sylvoseer", DrawProgram},
        {"sylvoseer-canvas", DrawCanvasDocument},
        {"sylvoseer-tree", DrawTreeDocument},
    };
    return drawings;
}
