#include "desktop/skin/MSkinnedWindow.h"

#include <QBitmap>
#include <QPainter>
#include <QRegion>

#include "desktop/widgets/ImageAdapter.h"

MSkinnedWindow::MSkinnedWindow(const MenuResource& menu)
    : close_(this, "CLOSE", this),
      minimize_(this, "MINIMIZE", this),
      plantTree_(this, "PLANT_TREE", this),
      menu0_(this, "MENU0", this, menu),
      hana_(this, "HANA_IMG_DISP"),
      happa_(this, "HAPPA_IMG_DISP"),
      kiName_(this, "KINAME_DISP"),
      kiFileName_(this, "KI_FILENAME_DISP")
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

void MSkinnedWindow::RebuildFaceSurface()
{
    faceSurface_ = ToQImage(face_).convertToFormat(QImage::Format_RGB32);
}

void MSkinnedWindow::SetLayered(std::uint32_t colourKey, std::uint8_t alpha, int flags)
{
    layerFlags_ = flags & 3;
    layerKey_ = colourKey;
    RefreshLayerMask();
    setWindowOpacity((layerFlags_ & 2) != 0 ? alpha / 255.0 : 1.0);
}

void MSkinnedWindow::ClearLayered()
{
    layerFlags_ = 0;
    RefreshLayerMask();
    setWindowOpacity(1.0);
}

void MSkinnedWindow::RefreshLayerMask()
{
    if ((layerFlags_ & 1) == 0 || faceSurface_.isNull()) {
        clearMask();
        return;
    }
    const QRgb key = qRgb(layerKey_ & 0xFF, (layerKey_ >> 8) & 0xFF, (layerKey_ >> 16) & 0xFF);
    // The bitmap of the region marks the pixels to keep: everything but the colour key.
    const QImage keep = faceSurface_.createMaskFromColor(key, Qt::MaskInColor);
    setMask(QRegion(QBitmap::fromImage(keep)));
}

void MSkinnedWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, faceSurface_);
}
