#pragma once
// A drawing canvas that renders at four times the size and averages each 4 x 4 block down, so
// small pictures (parts of 8 to 40 pixels) keep fine detail and get soft, even alpha edges.
// Coordinates given to painter() are in output pixels.
#include <QImage>
#include <QPainter>

class Supersampled {
public:
    static constexpr int kScale = 4;

    Supersampled(int width, int height);
    QPainter& painter() { return painter_; }
    // Ends the drawing and returns the output picture (ARGB32, not premultiplied).
    QImage Finish();

private:
    QImage big_;
    QPainter painter_;
    int width_;
    int height_;
};
