#pragma once
// Small shapes shared by the plant drawings: petals, leaf outlines, stalks, colour mixing.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

// The point at `radius` from `centre` in direction `degrees` (0 = up, clockwise, screen space).
QPointF Polar(QPointF centre, double radius, double degrees);

// A petal pointing up from (0, 0): length, widest width, and a notch depth at the tip (0 = round).
QPainterPath PetalPath(double length, double width, double notch);

// A pointed leaf blade pointing up from (0, 0), widest at `widest` (0..1 of the length).
QPainterPath LeafBladePath(double length, double width, double widest);

// A lobe-toothed edge: the blade path with small saw teeth along both sides.
QPainterPath SerratedLeafPath(double length, double width, int teeth);

// Colour between a and b (t = 0 gives a).
QColor Mix(const QColor& a, const QColor& b, double t);

// A tapering stalk from `from` to `to`, with a slight curve sideways by `bend` pixels.
void DrawStalk(QPainter& p, QPointF from, QPointF to, double bend, double width,
               const QColor& colour);
