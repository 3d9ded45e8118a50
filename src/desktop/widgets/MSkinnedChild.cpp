#include "desktop/widgets/MSkinnedChild.h"

#include <QPainter>

#include "desktop/widgets/ImageAdapter.h"
#include "desktop/widgets/SeeThroughPainting.h"
#include "imaging/BmpFile.h"
#include "imaging/MImage.h"

MSkinnedChild::MSkinnedChild(QWidget* parent, const char* className) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(className));
    setCursor(Qt::ArrowCursor);
}

void MSkinnedChild::PlaceAt(int x, int y, int width, int height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    show();
}

bool MSkinnedChild::MoveIfValid(int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || width <= 0 || height <= 0) {
        return false;
    }
    PlaceAt(x, y, width, height);
    return true;
}

void MSkinnedChild::MakeSurface()
{
    if (width_ <= 0 || height_ <= 0) {
        surface_ = QImage();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    surface_ = QImage((QSizeF(width_, height_) * ratio).toSize(), QImage::Format_RGB32);
    surface_.setDevicePixelRatio(ratio);
    surface_.fill(Qt::black);
}

void MSkinnedChild::DrawStretched(const MImage& picture)
{
    if (picture.width == 0) {
        return;
    }
    DrawStretched(ToQImage(picture));
}

void MSkinnedChild::DrawStretched(const QImage& picture)
{
    if (picture.isNull() || surface_.isNull()) {
        return;
    }
    // Nearest pixels (the painter's default): skin pictures and stamped parts are pictures of
    // fixed pixels, so on a screen of twice the scale each pixel becomes an exact 2 x 2 block,
    // as the face does, instead of a blur.
    QPainter painter(&surface_);
    painter.drawImage(QRect(0, 0, width_, height_), picture);
    update();
}

bool MSkinnedChild::LoadPicture(MImage& picture, const std::string& name)
{
    if (LoadBmp(picture, name) < 0) {
        picture = MImage();
        return false;
    }
    return true;
}

void MSkinnedChild::SetPaintedAlpha(std::uint8_t alpha)
{
    paintedAlpha_ = alpha;
    update();
}

void MSkinnedChild::paintEvent(QPaintEvent*)
{
    if (!surface_.isNull() && surface_.devicePixelRatio() != devicePixelRatioF()) {
        MakeSurface();
        Redraw();
    }
    QPainter painter(this);
    if (paintedAlpha_ == 255) {
        painter.drawImage(0, 0, surface_);
        PaintOver(painter);
        return;
    }
    // The child's pixels replace the window's under it, all with the window's alpha.
    QImage content = surface_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    content.setDevicePixelRatio(surface_.devicePixelRatio());
    {
        QPainter over(&content);
        PaintOver(over);
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, WithOpacity(content, paintedAlpha_));
}

void MSkinnedChild::mousePressEvent(QMouseEvent*)
{
}
