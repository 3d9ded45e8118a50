#pragma once
// What every skinned child window of the main window shares: a place and size in the main
// window's client area and a drawing surface of that size that always holds what the window
// shows. A paint request copies the surface; the skin pictures are drawn onto the surface, once,
// at the screen's device pixel ratio, and drawn again when that ratio changes (the window moved
// to a screen of another scale).
#include <QImage>
#include <QWidget>
#include <cstdint>

class MImage;
class QPainter;

class MSkinnedChild : public QWidget {
public:
    // The class name of the window becomes the widget's object name ("CLOSE", "KINAME_DISP").
    MSkinnedChild(QWidget* parent, const char* className);

    const QImage& Surface() const { return surface_; }
    int PlaceX() const { return x_; }
    int PlaceY() const { return y_; }
    int PlaceWidth() const { return width_; }
    int PlaceHeight() const { return height_; }
    // The alpha this child paints with when its window is made see-through by painting
    // (255, the default, paints it opaque).
    void SetPaintedAlpha(std::uint8_t alpha);

protected:
    // Stores the place and moves and sizes the window there, as it is.
    void PlaceAt(int x, int y, int width, int height);
    // PlaceAt only when x >= 0, y >= 0, width > 0 and height > 0; otherwise the window keeps its
    // place and size. Whether it moved.
    bool MoveIfValid(int x, int y, int width, int height);
    // A fresh black surface of the current width x height, in device pixels.
    void MakeSurface();
    // Draws `picture` at (0, 0) stretched over the window's width x height; nothing when the
    // picture is empty (width 0).
    void DrawStretched(const MImage& picture);
    void DrawStretched(const QImage& picture);
    // Draws what the child shows onto a fresh surface: called when the device pixel ratio the
    // surface was made at is no longer the window's.
    virtual void Redraw() {}
    // Reads a skin picture by a name relative to the current folder. A picture that cannot be
    // read is left empty, never half-read. Whether it was read.
    static bool LoadPicture(MImage& picture, const std::string& name);

    void paintEvent(QPaintEvent* event) override;
    // What a display draws over its surface as it is painted (a text line).
    virtual void PaintOver(QPainter&) {}
    // A press on a child window is its own: it never drags the main window.
    void mousePressEvent(QMouseEvent* event) override;

    QImage surface_;

private:
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint8_t paintedAlpha_ = 255;
};
