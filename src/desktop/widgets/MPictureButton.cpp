/*
 * Holds the three pictures shared by both kinds of skin button. It draws the chosen picture
 * stretched on the child's surface and remembers which one it was, so Redraw can repeat it on a
 * new surface. Keyboard activation and the focus frame are handled here; what a press does is left
 * to the subclass's Press.
 */
#include "desktop/widgets/MPictureButton.h"

#include <QKeyEvent>
#include <QPainter>

MPictureButton::MPictureButton(QWidget* parent, const char* className)
    : MSkinnedChild(parent, className)
{
    setFocusPolicy(Qt::TabFocus);
}

void MPictureButton::PaintOver(QPainter& painter)
{
    if (!hasFocus()) {
        return;
    }
    // Black under white dots: seen on any skin.
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(frame);
}

void MPictureButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Press();
            return;
        default:
            MSkinnedChild::keyPressEvent(event);
    }
}

void MPictureButton::focusInEvent(QFocusEvent* event)
{
    MSkinnedChild::focusInEvent(event);
    // The repaint adds or removes the focus frame.
    update();
}

void MPictureButton::focusOutEvent(QFocusEvent* event)
{
    MSkinnedChild::focusOutEvent(event);
    update();
}

int MPictureButton::Reapply(int x, int y, int width, int height, const ButtonPictureNames& names)
{
    MoveIfValid(x, y, width, height);
    if (!SetUpPictures(names)) {
        // With a picture missing, nothing is shown. The fresh surface has no picture recorded, so
        // Redraw draws nothing either.
        return 0;
    }
    ShowPicture(ButtonPicture::Normal);
    return 1;
}

int MPictureButton::ShowPicture(ButtonPicture which)
{
    shown_ = which;
    switch (which) {
        case ButtonPicture::Normal:
            DrawStretched(normal_);
            break;
        case ButtonPicture::Over:
            DrawStretched(over_);
            break;
        case ButtonPicture::Down:
            DrawStretched(down_);
            break;
    }
    return 1;
}

bool MPictureButton::SetUpPictures(const ButtonPictureNames& names)
{
    MakeSurface();
    shown_.reset();
    // The && stops at the first failure, so the pictures after it keep what they held before.
    return LoadPicture(normal_, names.normal) && LoadPicture(over_, names.over) &&
           LoadPicture(down_, names.down);
}

void MPictureButton::Redraw()
{
    if (shown_) {
        ShowPicture(*shown_);
    }
}

bool MPictureButton::Inside(const QPoint& point) const
{
    // The hit rectangle is (0, 0, width, height); its right and bottom edges lie outside.
    return point.x() >= 0 && point.y() >= 0 && point.x() < PlaceWidth() &&
           point.y() < PlaceHeight();
}
