#include "desktop/skin/MSkinnedWindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>

#include "desktop/widgets/ImageAdapter.h"
#include "desktop/widgets/SeeThroughPainting.h"
#include "desktop/widgets/SkinAccessibility.h"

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
    InstallSkinAccessibility();
    // The window itself holds the keyboard focus at first (no button shows a focus frame); Tab
    // moves through the buttons from the menu button on.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setTabOrder(&menu0_, &plantTree_);
    setTabOrder(&plantTree_, &minimize_);
    setTabOrder(&minimize_, &close_);
    // Wayland has no window shapes and no window opacity.
    SetPaintsSeeThrough(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
}

void MSkinnedWindow::SetPaintsSeeThrough(bool painted)
{
    paintsSeeThrough_ = painted;
    setAttribute(Qt::WA_TranslucentBackground, painted);
    RefreshLayerMask();
}

void MSkinnedWindow::RebuildFaceSurface()
{
    const QImage face = ToQImage(face_).convertToFormat(QImage::Format_RGB32);
    const qreal ratio = devicePixelRatioF();
    // Nearest pixels: the colour key stays exact and the skin's pixels stay crisp.
    faceSurface_ = face.isNull() || ratio == 1.0
                       ? face
                       : face.scaled((QSizeF(face.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
    faceSurface_.setDevicePixelRatio(ratio);
}

void MSkinnedWindow::FitToFace()
{
    setFixedSize(face_.width, face_.height);
}

std::array<MSkinnedChild*, 8> MSkinnedWindow::SkinChildren()
{
    return {&close_, &minimize_, &plantTree_, &menu0_, &hana_, &happa_, &kiName_, &kiFileName_};
}

void MSkinnedWindow::SetLayered(std::uint32_t colourKey, std::uint8_t alpha, int flags)
{
    layerFlags_ = flags & 3;
    layerKey_ = colourKey;
    layerAlpha_ = (layerFlags_ & 2) != 0 ? alpha : 255;
    RefreshLayerMask();
    setWindowOpacity(paintsSeeThrough_ ? 1.0 : layerAlpha_ / 255.0);
}

void MSkinnedWindow::ClearLayered()
{
    layerFlags_ = 0;
    layerAlpha_ = 255;
    RefreshLayerMask();
    setWindowOpacity(1.0);
}

void MSkinnedWindow::RefreshLayerMask()
{
    const QImage face = ToQImage(face_);
    if ((layerFlags_ & 1) == 0 || face.isNull()) {
        clearMask();
    } else {
        const QRgb key = qRgb(layerKey_ & 0xFF, (layerKey_ >> 8) & 0xFF, (layerKey_ >> 16) & 0xFF);
        // The bitmap of the region marks the pixels to keep: everything but the colour key.
        const QImage keep = face.createMaskFromColor(key, Qt::MaskInColor);
        setMask(QRegion(QBitmap::fromImage(keep)));
    }
    paintedFace_ = QImage();
    if (paintsSeeThrough_ && !faceSurface_.isNull()) {
        paintedFace_ =
            (layerFlags_ & 1) != 0 ? WithColourKeyCleared(faceSurface_, layerKey_) : faceSurface_;
        paintedFace_ = WithOpacity(paintedFace_, layerAlpha_);
    }
    for (MSkinnedChild* child : SkinChildren()) {
        child->SetPaintedAlpha(paintsSeeThrough_ ? layerAlpha_ : 255);
    }
    update();
}

const QImage& MSkinnedWindow::PaintedFace() const
{
    return paintsSeeThrough_ ? paintedFace_ : faceSurface_;
}

void MSkinnedWindow::paintEvent(QPaintEvent*)
{
    // The face follows the device pixel ratio of the screen the window is on.
    if (!faceSurface_.isNull() && faceSurface_.devicePixelRatio() != devicePixelRatioF()) {
        RebuildFaceSurface();
        RefreshLayerMask();
    }
    QPainter painter(this);
    // Painted see-through replaces the window's pixels, alpha included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, PaintedFace());
}

void MSkinnedWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 || event->key() == Qt::Key_Menu) {
        menu0_.Press();
        return;
    }
    QWidget::keyPressEvent(event);
}
