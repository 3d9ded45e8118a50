#include "SkinFace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "imaging/Random.h"

namespace {

constexpr std::uint32_t kFibreSeed = 20240405;
constexpr std::uint32_t kPineSeed = 1187;

// A random value in [lo, hi) from the project's generator (seeded, so every run draws the same).
double Uniform(double lo, double hi)
{
    return lo + (hi - lo) * NextRandom() / 32768.0;
}

QPainterPath Rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void DrawPaper(QPainter& p, const QRectF& body)
{
    QLinearGradient paper(body.topLeft(), body.bottomLeft());
    paper.setColorAt(0.0, QColor(242, 235, 219));
    paper.setColorAt(1.0, QColor(226, 215, 192));
    p.fillRect(body, paper);
    // Long soft fibres and a few bright flecks, as in hand-made paper.
    SeedRandom(kFibreSeed);
    for (int i = 0; i < 180; ++i) {
        const QPointF start(Uniform(body.left(), body.right()), Uniform(body.top(), body.bottom()));
        const double angle = Uniform(0, 6.283);
        const double length = Uniform(4, 14);
        const QPointF end = start + QPointF(std::cos(angle), std::sin(angle)) * length;
        const QPointF bend = (start + end) / 2 + QPointF(Uniform(-2, 2), Uniform(-2, 2));
        QPainterPath fibre(start);
        fibre.quadTo(bend, end);
        const bool bright = i % 3 == 0;
        p.setPen(QPen(bright ? QColor(255, 252, 242, 90) : QColor(190, 172, 140, 38), 0.7));
        p.drawPath(fibre);
    }
}

void DrawTitleBand(QPainter& p, const SkinLayout& layout)
{
    const QRectF band(0, 0, layout.face.width(), layout.titleHeight);
    QLinearGradient lacquer(band.topLeft(), band.bottomLeft());
    lacquer.setColorAt(0.0, QColor(74, 50, 42));
    lacquer.setColorAt(0.5, QColor(52, 35, 30));
    lacquer.setColorAt(1.0, QColor(40, 27, 24));
    p.fillRect(band, lacquer);
    // A soft shadow on the paper under the band, then its gold edge.
    QLinearGradient shadow(QPointF(0, band.bottom()), QPointF(0, band.bottom() + 5));
    shadow.setColorAt(0.0, QColor(60, 40, 20, 70));
    shadow.setColorAt(1.0, QColor(60, 40, 20, 0));
    p.fillRect(QRectF(0, band.bottom(), band.width(), 5), shadow);
    p.setPen(QPen(QColor(196, 160, 96), 1.0));
    p.drawLine(QPointF(0, band.bottom() - 0.5), QPointF(band.width(), band.bottom() - 0.5));
    // The crest in the middle of the band: a five-petalled blossom in gold line, with a cord
    // running out to either side.
    const QPointF crest(band.center().x(), band.center().y() - 0.5);
    const QColor gold(206, 170, 104);
    p.setPen(QPen(gold, 1.0));
    p.drawLine(QPointF(56, crest.y()), QPointF(crest.x() - 15, crest.y()));
    p.drawLine(QPointF(crest.x() + 15, crest.y()), QPointF(layout.minimize.left() - 16, crest.y()));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(crest, 11.5, 11.5);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(crest);
        p.rotate(i * 72);
        QPainterPath petal(QPointF(0, -1.6));
        petal.cubicTo(QPointF(-5.2, -4.0), QPointF(-3.4, -9.6), QPointF(0, -8.0));
        petal.cubicTo(QPointF(3.4, -9.6), QPointF(5.2, -4.0), QPointF(0, -1.6));
        p.setBrush(QColor(206, 170, 104, 60));
        p.drawPath(petal);
        p.restore();
    }
    p.setBrush(gold);
    p.drawEllipse(crest, 1.4, 1.4);
}

// A pale ink landscape: distant ridges in mist, a full moon and a pine bough reaching in.
void DrawGardenLayer(QPainter& p, const QRectF& area)
{
    const QPointF moon(area.right() - 30, area.top() + 26);
    QRadialGradient glow(moon, 26);
    glow.setColorAt(0.0, QColor(255, 244, 214, 150));
    glow.setColorAt(1.0, QColor(255, 244, 214, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(moon, 26, 26);
    QRadialGradient disc(moon + QPointF(-3, -3), 14);
    disc.setColorAt(0.0, QColor(255, 250, 232));
    disc.setColorAt(1.0, QColor(244, 222, 176));
    p.setBrush(disc);
    p.drawEllipse(moon, 12, 12);

    auto ridge = [&](double base, double amplitude, double phase, const QColor& ink) {
        QPainterPath path(QPointF(area.left(), area.bottom()));
        for (int i = 0; i <= 48; ++i) {
            const double x = area.left() + area.width() * i / 48.0;
            const double y = base - amplitude * (0.6 * std::sin(i * 0.23 + phase) +
                                                 0.4 * std::sin(i * 0.61 + phase * 2));
            path.lineTo(x, y);
        }
        path.lineTo(area.bottomRight());
        path.closeSubpath();
        QLinearGradient fade(QPointF(0, base - amplitude), QPointF(0, base + 14));
        fade.setColorAt(0.0, ink);
        fade.setColorAt(1.0, QColor(ink.red(), ink.green(), ink.blue(), 0));
        p.setBrush(fade);
        p.drawPath(path);
    };
    ridge(area.top() + 70, 14, 0.4, QColor(120, 130, 140, 70));
    ridge(area.top() + 84, 10, 2.1, QColor(84, 96, 104, 96));

    // The pine bough: a dark branch from the right edge with tufts of needles.
    SeedRandom(kPineSeed);
    QPainterPath bough(QPointF(area.right() + 2, area.top() + 6));
    bough.cubicTo(QPointF(area.right() - 20, area.top() + 14),
                  QPointF(area.right() - 46, area.top() + 4),
                  QPointF(area.right() - 78, area.top() + 22));
    p.setPen(QPen(QColor(58, 44, 36), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bough);
    const double tufts[] = {0.22, 0.48, 0.7, 0.93};
    for (double t : tufts) {
        const QPointF centre = bough.pointAtPercent(t) + QPointF(0, -1.5);
        for (int i = 0; i < 34; ++i) {
            const double angle = Uniform(3.3, 6.1);
            const double length = Uniform(4.5, 9.5);
            const QPointF tip = centre + QPointF(std::cos(angle), std::sin(angle)) * length;
            p.setPen(QPen(QColor(38, 70, 56, 170), 0.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(centre, tip);
        }
        for (int i = 0; i < 10; ++i) {
            const double angle = Uniform(0.2, 2.9);
            const QPointF tip = centre + QPointF(std::cos(angle), std::sin(angle)) * Uniform(2, 4);
            p.drawLine(centre, tip);
        }
    }
}

// The landscape is drawn on a layer of its own that fades in from the left, so it melts into the
// paper instead of ending at a straight edge.
void DrawGarden(QPainter& p, const QRectF& area)
{
    QImage layer(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.translate(-area.topLeft());
    DrawGardenLayer(lp, area);
    lp.resetTransform();
    lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(QPointF(0, 0), QPointF(28, 0));
    fade.setColorAt(0.0, QColor(0, 0, 0, 0));
    fade.setColorAt(1.0, QColor(0, 0, 0, 255));
    lp.fillRect(layer.rect(), fade);
    lp.end();
    p.drawImage(area.topLeft(), layer);
}

// A shallow shadow round a window that sits on the face, so it looks set into the panel.
void DrawRecess(QPainter& p, const QRect& rect, double radius)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        p.setPen(QPen(QColor(70, 50, 30, 46 - i * 12), 1.0));
        const QRectF ring = QRectF(rect).adjusted(-i + 0.5, -i + 1.5, i - 0.5, i + 0.5);
        p.drawRoundedRect(ring, radius + i, radius + i);
    }
}

void DrawGravel(QPainter& p, const QRectF& area)
{
    // Raked gravel: rows of overlapping arcs in the faintest indigo.
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(QColor(70, 80, 110, 26), 0.8));
    p.setBrush(Qt::NoBrush);
    const double r = 9;
    for (int row = 0; row < 6; ++row) {
        const double y = area.top() + row * r * 0.5;
        const double shift = (row % 2) * r;
        for (double x = area.left() - r * 2 + shift; x < area.right() + r; x += r * 2) {
            for (double k = r; k > 2; k -= 2.5) p.drawEllipse(QPointF(x, y + r), k, k);
        }
    }
    p.restore();
}

}  // namespace

QImage DrawSkinFace(const SkinLayout& layout)
{
    QImage face(layout.face, QImage::Format_RGB32);
    face.fill(QColor(38, 27, 24));
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0, 0, layout.face.width(), layout.face.height());
    const double radius = layout.cornerRadius;
    const QRectF body = outer.adjusted(3, 3, -3, -3);
    p.setClipPath(Rounded(body, radius - 3));
    DrawPaper(p, body);
    DrawGravel(p, QRectF(body.left(), body.bottom() - 9, body.width(), 12));
    DrawGarden(p, QRectF(layout.happaPreview.right() + 10, layout.titleHeight,
                         body.right() - layout.happaPreview.right() - 10,
                         layout.plantTree.top() - layout.titleHeight - 6));
    DrawTitleBand(p, layout);
    for (const QRect& rect : {layout.hanaPreview, layout.happaPreview}) DrawRecess(p, rect, 2);
    DrawRecess(p, layout.name.rect, 6);
    DrawRecess(p, layout.fileName.rect, 5);
    p.setClipping(false);
    // Lacquer rim with a gold inlay line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(38, 27, 24), 3.0));
    p.drawPath(Rounded(outer.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5));
    p.setPen(QPen(QColor(190, 154, 92), 1.0));
    p.drawPath(Rounded(outer.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2.5));
    p.end();

    // Everything outside the rounded outline becomes the key colour. The test is made on pixel
    // centres without smoothing, so no pixel is a blend of the key and the rim: a blend would show
    // as a pink fringe where the key is cut out.
    const QPainterPath outline = Rounded(outer, radius);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (!outline.contains(QPointF(x + 0.5, y + 0.5)))
                face.setPixel(x, y, layout.layerKey.rgb());
        }
    }
    return face;
}
