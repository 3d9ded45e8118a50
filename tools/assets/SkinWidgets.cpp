/*
 * Paints the pictures for the main window's child windows. The title buttons, the plant button and
 * the two text plates start from Underlay, a copy of the face under the widget's rectangle. Their
 * smoothed edges therefore blend into the real panel behind them. The preview frame is painted on
 * a fresh image instead. All drawing uses coordinates local to the widget, with (0, 0) at its
 * top-left. The three button states change only colours, the glow, the shadow, the gloss and a
 * small downward shift.
 */
#include "SkinWidgets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Shared gold for rings and edges, darkened or lightened for each state.
const QColor kGold(202, 166, 100);
// Cream ink used for glyphs in the normal and hover states.
const QColor kCream(244, 234, 212);

// The face under `rect`, ready to be painted on.
QImage Underlay(const QImage& face, const QRect& rect)
{
    // Returns the face pixels under `rect` as an RGB32 copy, so painting on it leaves the face
    // unchanged.
    return face.copy(rect).convertToFormat(QImage::Format_RGB32);
}

void BeginPainting(QPainter& p, QImage& image)
{
    // The render hint is set after begin because begin resets the painter's settings.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
}

void DrawGlyph(QPainter& p, ButtonGlyph glyph, QPointF c, const QColor& ink)
{
    // Glyphs are drawn around `c`: the cross spans ±3.6, the minimise bar sits 2.5 below centre,
    // and the menu is three bars 3.5 apart with a thinner pen.
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    switch (glyph) {
        case ButtonGlyph::Close:
            p.drawLine(c + QPointF(-3.6, -3.6), c + QPointF(3.6, 3.6));
            p.drawLine(c + QPointF(-3.6, 3.6), c + QPointF(3.6, -3.6));
            break;
        case ButtonGlyph::Minimize:
            p.drawLine(c + QPointF(-4.2, 2.5), c + QPointF(4.2, 2.5));
            break;
        case ButtonGlyph::Menu:
            p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
            for (double dy : {-3.5, 0.0, 3.5})
                p.drawLine(c + QPointF(-4.4, dy), c + QPointF(4.4, dy));
            break;
    }
}

// A sapling of two leaves rising from a mound of earth, the plant-tree sign.
void DrawSapling(QPainter& p, QPointF base, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem(base);
    stem.cubicTo(base + QPointF(0, -5), base + QPointF(1.5, -9), base + QPointF(0.5, -14));
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath left(base + QPointF(0.5, -9));
    left.cubicTo(base + QPointF(-3, -15), base + QPointF(-9, -14), base + QPointF(-10, -11));
    left.cubicTo(base + QPointF(-7, -8), base + QPointF(-3, -8), base + QPointF(0.5, -9));
    p.drawPath(left);
    QPainterPath right(base + QPointF(0.6, -13));
    right.cubicTo(base + QPointF(3, -19), base + QPointF(9, -19.5), base + QPointF(10.5, -17));
    right.cubicTo(base + QPointF(8, -13), base + QPointF(4, -12), base + QPointF(0.6, -13));
    p.drawPath(right);
    QPainterPath mound(base + QPointF(-9, 2.5));
    mound.cubicTo(base + QPointF(-5, -2), base + QPointF(5, -2), base + QPointF(9, 2.5));
    mound.closeSubpath();
    p.drawPath(mound);
}

}  // namespace

QImage DrawTitleButton(const QImage& face, const QRect& rect, ButtonGlyph glyph, ButtonState state)
{
    QImage image = Underlay(face, rect);
    QPainter p;
    BeginPainting(p, image);
    const QPointF c(rect.width() / 2.0, rect.height() / 2.0);
    // For a 24 × 24 button c = (12, 12) and r = 10.5, leaving 1.5 pixels so the 1-pixel ring stays
    // inside the picture.
    const double r = rect.width() / 2.0 - 1.5;
    // Only the close button turns red when hovered or pressed; the others stay brown.
    const bool warm = glyph == ButtonGlyph::Close;
    QColor top(92, 66, 54), bottom(60, 42, 36), ring = kGold.darker(125), ink = kCream;
    if (state == ButtonState::Over) {
        top = warm ? QColor(226, 92, 64) : QColor(132, 104, 76);
        bottom = warm ? QColor(176, 52, 38) : QColor(92, 70, 52);
        ring = kGold.lighter(120);
        ink = QColor(255, 252, 244);
    } else if (state == ButtonState::Down) {
        // Pressed colours put the darker shade on top, the reverse of Normal, so the disc looks
        // sunk in.
        top = warm ? QColor(128, 34, 26) : QColor(34, 24, 21);
        bottom = warm ? QColor(170, 56, 40) : QColor(66, 48, 40);
        ring = kGold;
        ink = QColor(226, 208, 176);
    }
    if (state == ButtonState::Over) {
        // The glow is painted before the disc, so only the band between r and r + 2 shows,
        // reaching the edge of a 24-pixel picture.
        QRadialGradient glow(c, r + 2);
        glow.setColorAt(0.7, QColor(255, 214, 140, 90));
        glow.setColorAt(1.0, QColor(255, 214, 140, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, r + 2, r + 2);
    }
    QLinearGradient fill(c - QPointF(0, r), c + QPointF(0, r));
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setBrush(fill);
    p.setPen(QPen(ring, 1.0));
    p.drawEllipse(c, r, r);
    // The pressed glyph moves 0.5 right and 1 down, as if pushed.
    const QPointF sink = state == ButtonState::Down ? QPointF(0.5, 1.0) : QPointF(0, 0);
    DrawGlyph(p, glyph, c + sink, ink);
    return image;
}

QImage DrawPlantButton(const QImage& face, const QRect& rect, ButtonState state)
{
    QImage image = Underlay(face, rect);
    QPainter p;
    BeginPainting(p, image);
    // Inset 2 on three sides and 3 at the bottom, leaving room for the 1.5 drop shadow. An 86 × 38
    // rect gives an 82 × 33 pill with radius 16.5.
    const QRectF pill = QRectF(0, 0, rect.width(), rect.height()).adjusted(2, 2, -2, -3);
    const double radius = pill.height() / 2;
    // Drop shadow on the paper (none while pressed: the button sits down into the panel).
    if (state != ButtonState::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 20, 50));
        p.drawRoundedRect(pill.translated(0, 1.5), radius, radius);
    }
    QColor top(86, 128, 74), bottom(46, 82, 44);
    if (state == ButtonState::Over) {
        top = QColor(116, 164, 96);
        bottom = QColor(62, 108, 56);
    } else if (state == ButtonState::Down) {
        top = QColor(36, 64, 34);
        bottom = QColor(62, 100, 54);
    }
    QLinearGradient fill(pill.topLeft(), pill.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setBrush(fill);
    p.setPen(QPen(state == ButtonState::Over ? kGold.lighter(118) : kGold, 1.2));
    // The pressed pill drops 1 pixel into the space the missing shadow leaves.
    const QRectF placed = state == ButtonState::Down ? pill.translated(0, 1) : pill;
    p.drawRoundedRect(placed, radius, radius);
    // A glossy band on the upper half while not pressed.
    if (state != ButtonState::Down) {
        QLinearGradient gloss(placed.topLeft(), placed.center());
        gloss.setColorAt(0.0, QColor(255, 255, 255, state == ButtonState::Over ? 80 : 56));
        gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // Trims 3 from each side and 2 from the top, and takes off half the height at the bottom.
        // On a 33-high pill the band is 14.5 high, so it covers only the upper part.
        p.drawRoundedRect(placed.adjusted(3, 2, -3, -placed.height() / 2), radius - 3, radius - 3);
    }
    const QColor ink = state == ButtonState::Down ? QColor(222, 210, 180) : kCream;
    // The base is 9 below the pill centre. For the default button that is y 27.5: the top leaf
    // reaches y 8 and the mound y 30, both inside the pill.
    DrawSapling(p, placed.center() + QPointF(0, 9), ink);
    return image;
}

QImage DrawPreviewFrame(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p;
    BeginPainting(p, image);
    const QRectF all(0, 0, size.width(), size.height());
    // Pale paper, a little darker towards the rim, so a part in the middle stands out.
    QRadialGradient paper(all.center(), size.width() * 0.72);
    paper.setColorAt(0.0, QColor(252, 249, 240));
    paper.setColorAt(0.7, QColor(246, 240, 226));
    paper.setColorAt(1.0, QColor(226, 214, 190));
    p.fillRect(all, paper);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(112, 86, 62), 1.0));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(206, 176, 116), 1.0));
    p.drawRect(all.adjusted(2.5, 2.5, -2.5, -2.5));
    // Small gold corner brackets.
    p.setPen(QPen(QColor(190, 150, 86), 1.2, Qt::SolidLine, Qt::FlatCap));
    const double in = 5.5, arm = 8;
    // Corners 0 and 1 are top, 2 and 3 are bottom, and even numbers are on the left. The arms
    // point inwards: corner 3 runs from (82.5, 82.5) to 74.5 in x and y.
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 == 0 ? in : size.width() - in;
        const double y = corner < 2 ? in : size.height() - in;
        const double dx = corner % 2 == 0 ? arm : -arm;
        const double dy = corner < 2 ? arm : -arm;
        p.drawLine(QPointF(x, y), QPointF(x + dx, y));
        p.drawLine(QPointF(x, y), QPointF(x, y + dy));
    }
    return image;
}

QImage DrawNamePlate(const QImage& face, const QRect& rect)
{
    QImage image = Underlay(face, rect);
    QPainter p;
    BeginPainting(p, image);
    // The half-pixel inset puts the 1-pixel outline on pixel centres so it stays sharp.
    const QRectF plate = QRectF(0, 0, rect.width(), rect.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient lacquer(plate.topLeft(), plate.bottomLeft());
    lacquer.setColorAt(0.0, QColor(70, 48, 40));
    lacquer.setColorAt(1.0, QColor(40, 27, 24));
    p.setBrush(lacquer);
    p.setPen(QPen(QColor(34, 22, 20), 1.0));
    p.drawRoundedRect(plate, 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 160, 96, 200), 1.0));
    // The inner line is inset 1.5 with radius 4.5, that is 6 − 1.5, so it runs parallel to the
    // outer curve.
    p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 4.5, 4.5);
    return image;
}

QImage DrawFileNamePlate(const QImage& face, const QRect& rect)
{
    QImage image = Underlay(face, rect);
    QPainter p;
    BeginPainting(p, image);
    const QRectF plate = QRectF(0, 0, rect.width(), rect.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Unlike the lacquer name plate, which darkens downwards, this paper lightens downwards, so it
    // looks pressed into the panel.
    QLinearGradient paper(plate.topLeft(), plate.bottomLeft());
    paper.setColorAt(0.0, QColor(222, 210, 184));
    paper.setColorAt(1.0, QColor(236, 227, 206));
    p.setBrush(paper);
    p.setPen(QPen(QColor(166, 140, 104), 1.0));
    p.drawRoundedRect(plate, 5, 5);
    return image;
}
