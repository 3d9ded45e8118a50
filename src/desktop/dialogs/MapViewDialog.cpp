/*
 * Shows the composed canvas scaled to the client area with its shape kept and centred, and caches
 * that scaled image in the screen's device pixels. Trees waiting to grow are ringed. A left click
 * inside the picture writes the canvas point through the shared position reference and sends the
 * planting command to the main window. The constructor lifts the template's fixed size so the view
 * can be resized and maximised, and makes it modeless; done sends the cancel command after
 * closing.
 */
#include "desktop/dialogs/MapViewDialog.h"

#include <QMouseEvent>
#include <QPainter>

#include "canvas/MCanvas.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/widgets/ImageAdapter.h"
#include "platform/CommandTarget.h"

namespace {

constexpr int kRingRadius = 5;  // client pixels

}  // namespace

MapViewDialog::MapViewDialog(QWidget* parent, CommandTarget* window, const MCanvas& canvas,
                             QPoint& position)
    : MTemplateDialog(parent, DialogTemplateNumbered(103)),
      window_(window),
      canvasShown_(canvas),
      position_(position)
{
    // The template gives the first size only: the view follows its window's size.
    const QSize first = size();
    setMinimumSize(QSize(64, 48));
    setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The template size comes back once the new limits are set; from then on the user may resize
    // freely between 64x48 and the Qt maximum.
    resize(first);
    setSizeGripEnabled(true);
    // A view that follows its window's size can also fill the screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(false);
    setCursor(Qt::CrossCursor);
}

void MapViewDialog::ShowCanvas(const MImage& composed)
{
    // Clearing scaled_ forces the next paint to scale the new canvas.
    canvas_ = ToQImage(composed);
    scaled_ = QImage();
    update();
}

QRect MapViewDialog::PictureRect() const
{
    if (canvas_.isNull()) {
        return {};
    }
    // For example, an 800x600 canvas in a 400x400 client area fits as 400x300, placed at (0, 50).
    const QSize fitted = canvas_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

std::optional<QPoint> MapViewDialog::CanvasPoint(QPoint client) const
{
    const QRect picture = PictureRect();
    if (picture.isEmpty() || !picture.contains(client)) {
        return std::nullopt;
    }
    const QPoint inside = client - picture.topLeft();
    // The product is taken in long long so large canvases cannot overflow int. With the example
    // above, client x 200 maps to 200*800/400 = 400. Since the point lies inside the picture, the
    // result stays below the canvas size.
    return QPoint(
        static_cast<int>(static_cast<long long>(inside.x()) * canvas_.width() / picture.width()),
        static_cast<int>(static_cast<long long>(inside.y()) * canvas_.height() / picture.height()));
}

void MapViewDialog::done(int result)
{
    // The base class closes the dialog first; then the window is told the view was closed.
    MTemplateDialog::done(result);
    SendCommand(window_, kCmdMapCancel);
}

void MapViewDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect picture = PictureRect();
    if (picture.isEmpty()) {
        return;
    }
    // Scaled to the screen's own pixels, so that a HiDPI screen shows it sharp.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(picture.size()) * ratio).toSize();
    // Rescaling happens only after a resize, a new canvas or a change of screen scale, not on
    // every paint.
    if (scaled_.size() != pixels || scaled_.devicePixelRatio() != ratio) {
        scaled_ = canvas_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawImage(picture.topLeft(), scaled_);
    MarkWaitingTrees(painter, picture);
}

void MapViewDialog::MarkWaitingTrees(QPainter& painter, QRect picture) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    const MCanvas& canvas = canvasShown_;
    for (const MTree& tree : canvas.slots) {
        // Only trees with status 1 that are still at program position 0 get a ring.
        if (tree.status != 1 || tree.programPos != 0) {
            continue;
        }
        // Adding 0.5 centres the ring on the tree's canvas pixel rather than on its corner.
        const QPointF at(picture.left() + (tree.startX + 0.5) * picture.width() / canvas_.width(),
                         picture.top() + (tree.startY + 0.5) * picture.height() / canvas_.height());
        painter.drawEllipse(at, kRingRadius, kRingRadius);
    }
}

void MapViewDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Clicks outside the picture, or made while there is no canvas, change nothing and send
    // nothing.
    if (const std::optional<QPoint> point = CanvasPoint(event->position().toPoint()); point) {
        position_ = *point;
        SendCommand(window_, kCmdMapPlant);
        update();
    }
}

void ShowMapView(MapViewDialog& view, const MImage& composed)
{
    view.ShowCanvas(composed);
    // Raise and activate bring back a view that is already open behind other windows, since the
    // same modeless dialog is reused.
    view.show();
    view.raise();
    view.activateWindow();
}
