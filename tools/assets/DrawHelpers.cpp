/*
 * Geometry helpers for the plant drawings, in screen coordinates where y grows downward. Each
 * shape is built pointing up from the origin, into negative y, so callers translate and rotate it
 * into place. Polar measures angles from straight up, clockwise. Mix blends colours channel by
 * channel.
 */
#include "DrawHelpers.h"

#include <QPen>
#include <cmath>
#include <numbers>

QPointF Polar(QPointF centre, double radius, double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    // Sine drives x and minus cosine drives y, so 0 degrees gives (cx, cy - r) above the centre
    // and 90 gives (cx + r, cy) to its right.
    return {centre.x() + radius * std::sin(r), centre.y() - radius * std::cos(r)};
}

// The outline runs up the left side, over the tip and back down the right side to the origin.
// Every control point scales with the half-width h or the length, so the shape stays in
// proportion.
QPainterPath PetalPath(double length, double width, double notch)
{
    const double h = width / 2;
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(QPointF(-h * 0.55, -length * 0.15), QPointF(-h * 1.15, -length * 0.55),
                 QPointF(-h * 0.95, -length * 0.82));
    // With a notch, the tip splits into two lobes that meet at y = -length + notch; a length of 10
    // and a notch of 2 put the dip at y = -8.
    if (notch > 0) {
        path.cubicTo(QPointF(-h * 0.8, -length * 1.02), QPointF(-h * 0.25, -length * 1.04),
                     QPointF(0, -length + notch));
        path.cubicTo(QPointF(h * 0.25, -length * 1.04), QPointF(h * 0.8, -length * 1.02),
                     QPointF(h * 0.95, -length * 0.82));
    } else {
        path.cubicTo(QPointF(-h * 0.75, -length * 1.05), QPointF(h * 0.75, -length * 1.05),
                     QPointF(h * 0.95, -length * 0.82));
    }
    path.cubicTo(QPointF(h * 1.15, -length * 0.55), QPointF(h * 0.55, -length * 0.15),
                 QPointF(0, 0));
    path.closeSubpath();
    return path;
}

QPainterPath LeafBladePath(double length, double width, double widest)
{
    const double h = width / 2;
    // A widest value of 0.45 with a length of 10 puts the full half-width points at y = -4.5.
    const double y = -length * widest;
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(QPointF(-h * 0.6, -length * 0.05), QPointF(-h, y + length * 0.15), QPointF(-h, y));
    path.cubicTo(QPointF(-h, y - length * 0.3), QPointF(-h * 0.3, -length * 0.9),
                 QPointF(0, -length));
    path.cubicTo(QPointF(h * 0.3, -length * 0.9), QPointF(h, y - length * 0.3), QPointF(h, y));
    path.cubicTo(QPointF(h, y + length * 0.15), QPointF(h * 0.6, -length * 0.05), QPointF(0, 0));
    path.closeSubpath();
    return path;
}

QPainterPath SerratedLeafPath(double length, double width, int teeth)
{
    // Sample the smooth outline and push every other sample outwards a little.
    const QPainterPath smooth = LeafBladePath(length, width, 0.45);
    QPainterPath path;
    // Gives teeth * 4 + 1 samples, both ends at the origin. The odd ones become the tooth points,
    // except near the base and near the tip around t = 0.5.
    const int samples = teeth * 4;
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        QPointF point = smooth.pointAtPercent(t);
        const bool nearEnds = t < 0.08 || t > 0.92 || (t > 0.46 && t < 0.54);
        if (i % 2 == 1 && !nearEnds) {
            const double angle = smooth.angleAtPercent(t) * std::numbers::pi / 180.0;
            // Outward normal of a path that runs anticlockwise on screen (left side first).
            point += QPointF(std::sin(angle), std::cos(angle)) * (-width * 0.05);
        }
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Plain linear interpolation of all four channels in floating point; t = 0.5 gives the
    // midpoint of each channel.
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

void DrawStalk(QPainter& p, QPointF from, QPointF to, double bend, double width,
               const QColor& colour)
{
    QPainterPath path(from);
    // A quadratic curve reaches only half its control point's offset at its middle, so a bend of
    // -1.2 moves the stalk's middle 0.6 px left.
    const QPointF mid = (from + to) / 2 + QPointF(bend, 0);
    path.quadTo(mid, to);
    // The whole stalk is stroked with one pen width and round caps.
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap);
    p.strokePath(path, pen);
}
