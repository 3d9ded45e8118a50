/*
 * A picture button whose press opens one popup of the menu resource and forwards the chosen item's
 * command to its target. Pointer moves switch between the normal and over pictures. A press shows
 * the pressed picture and runs the popup through the replaceable runner, which returns once the
 * popup has closed. The button is reset before the command is sent.
 */
#include "desktop/widgets/MMenuButton.h"

#include <QMenu>
#include <QMouseEvent>

#include "platform/CommandTarget.h"

MMenuButton::MMenuButton(QWidget* parent, const char* className, CommandTarget* target,
                         const MenuResource& menu)
    : MPictureButton(parent, className),
      target_(target),
      menu_(menu),
      runner_([](QMenu& popup, const QPoint& at) { return popup.exec(at); })
{
    // Move events then arrive without a mouse button held, which the over picture depends on.
    setMouseTracking(true);
}

void MMenuButton::Create(int x, int y, int width, int height, const ButtonPictureNames& names,
                         int submenuIndex)
{
    PlaceAt(x, y, width, height);
    submenuIndex_ = submenuIndex;
    if (SetUpPictures(names)) {
        ShowPicture(ButtonPicture::Normal);
    }
}

void MMenuButton::PointerMoved(const QPoint& point)
{
    if (!HoldsCapture()) {
        Capture();
    }
    if (Inside(point)) {
        // A pressed button (state 2) that the pointer moves over also returns to state 1.
        if (state_ != 1) {
            state_ = 1;
            ShowPicture(ButtonPicture::Over);
        }
    } else if (state_ != 0) {
        ShowPicture(ButtonPicture::Normal);
        state_ = 0;
        ReleaseCapture();
    }
}

void MMenuButton::mouseMoveEvent(QMouseEvent* event)
{
    PointerMoved(event->position().toPoint());
}

void MMenuButton::leaveEvent(QEvent*)
{
    PointerMoved(QPoint(-1, -1));
}

void MMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The popup opens on the press itself; no release is waited for.
        Press();
    }
}

void MMenuButton::Press()
{
    if (state_ != 2) {
        ShowPicture(ButtonPicture::Down);
        state_ = 2;
    }
    // An index outside the resource, or an entry without a popup, ends the press with the pressed
    // picture still shown.
    if (submenuIndex_ < 0 || submenuIndex_ >= static_cast<int>(menu_.size()) ||
        !menu_[static_cast<std::size_t>(submenuIndex_)].popup) {
        return;
    }
    // The popup grabs the pointer itself; the button lets its own capture go first.
    ReleaseCapture();
    QMenu popup(this);
    FillMenu(popup, menu_[static_cast<std::size_t>(submenuIndex_)]);
    // The popup's top-left corner is placed at the button's bottom-left corner in screen
    // coordinates. An action that maps to 0 sends nothing.
    const int command = MenuCommand(runner_(popup, mapToGlobal(QPoint(0, PlaceHeight()))));
    ShowPicture(ButtonPicture::Normal);
    state_ = 0;
    // The chosen item reaches the window after the popup has closed, as a posted command would.
    if (command != 0) {
        SendCommand(target_, command);
    }
}
