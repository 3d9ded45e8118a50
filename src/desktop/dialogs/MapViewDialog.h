#pragma once
// Dialog 103 "マップ": the composed canvas scaled to fit a resizable window. A click sets the main
// window's map position to the canvas point under it and sends the planting command 40016;
// closing the view sends 40017. Trees planted and not yet grown are marked with a ring. The view
// is modeless: the main window owns it, keeps it across openings and hands it every freshly
// composed canvas while it is shown.
#include <QImage>
#include <optional>

#include "desktop/dialogs/MTemplateDialog.h"

class CommandTarget;
class MCanvas;
class MImage;

class MapViewDialog : public MTemplateDialog {
public:
    // Shows `canvas` (its trees waiting to grow); a click stores its canvas point in `position`
    // and sends its command to `window`.
    MapViewDialog(QWidget* parent, CommandTarget* window, const MCanvas& canvas, QPoint& position);

    // Takes a freshly composed canvas and repaints.
    void ShowCanvas(const MImage& composed);
    const QImage& Picture() const { return canvas_; }
    // The canvas as drawn in the client area: scaled to fit, centred, its shape kept. Empty
    // without a canvas.
    QRect PictureRect() const;
    // The canvas point under a client point; nothing outside the picture.
    std::optional<QPoint> CanvasPoint(QPoint client) const;

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void MarkWaitingTrees(QPainter& painter, QRect picture) const;

    CommandTarget* window_;
    const MCanvas& canvasShown_;
    QPoint& position_;
    QImage canvas_;
    QImage scaled_;  // canvas_ at the size last painted
};

// Opens the view over the main window with the canvas freshly composed.
void ShowMapView(MapViewDialog& view, const MImage& composed);
