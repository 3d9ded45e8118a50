/*
 * A picture button that sends its command to the target when a left press is released over it. Its
 * states are 0 normal, 1 pointer over, 2 pressed with the pointer over, and 3 pressed with the
 * pointer gone. Leaving while pressed keeps the capture, and moving back in returns the button to
 * 2.
 */
#include "desktop/widgets/MSkinButton.h"

#include <QMouseEvent>

#include "platform/CommandTarget.h"

MSkinButton::MSkinButton(QWidget* parent, const char* className, CommandTarget* target)
    : MPictureButton(parent, className), target_(target)
{
    setMouseTracking(true);
}

void MSkinButton::Create(int x, int y, int width, int height, const ButtonPictureNames& names,
                         std::uint16_t command)
{
    PlaceAt(x, y, width, height);
    if (!SetUpPictures(names)) {
        return;
    }
    // The command is taken only when all three pictures were read.
    command_ = command;
    ShowPicture(ButtonPicture::Normal);
}

void MSkinButton::PointerMoved(const QPoint& point)
{
    if (!HoldsCapture()) {
        Capture();
    }
    if (Inside(point)) {
        if (state_ == 0) {
            state_ = 1;
            ShowPicture(ButtonPicture::Over);
        } else if (state_ == 3) {
            state_ = 2;
            ShowPicture(ButtonPicture::Down);
        }
        return;
    }
    if (state_ == 1) {
        ShowPicture(ButtonPicture::Normal);
        state_ = 0;
        ReleaseCapture();
    } else if (state_ == 2) {
        ShowPicture(ButtonPicture::Normal);
        // The capture stays held in state 3, and a release from there sends nothing.
        state_ = 3;
    }
}

void MSkinButton::mouseMoveEvent(QMouseEvent* event)
{
    PointerMoved(event->position().toPoint());
}

void MSkinButton::leaveEvent(QEvent*)
{
    // Leaving is a move to a point outside the button.
    PointerMoved(QPoint(-1, -1));
}

void MSkinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    state_ = 2;
    if (!HoldsCapture()) {
        Capture();
    }
    ShowPicture(ButtonPicture::Down);
}

void MSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (Inside(event->position().toPoint()) && state_ == 2) {
        state_ = 0;
        ReleaseCapture();
        // Synchronous: the window has handled the command (perhaps closing the program) before
        // the button shows its normal picture again.
        Press();
        // The normal picture is shown rather than the over picture, even though the pointer is
        // still on the button. The next move shows the over picture, because the state is now 0.
        ShowPicture(ButtonPicture::Normal);
    }
    // A release outside the button, or in state 3, only resets it.
    state_ = 0;
    ReleaseCapture();
}

void MSkinButton::Press()
{
    SendCommand(target_, command_);
}

// Qt's default treats the second press of a double-click as a press. With this handler empty, the
// button stays in state 0, so the release that follows sends no command.
void MSkinButton::mouseDoubleClickEvent(QMouseEvent*)
{
}
