#pragma once
// A skin push button ("CLOSE", "MINIMIZE", "PLANT_TREE"): shows its normal, over or pressed
// picture and sends its command number to the main window when it is clicked (pressed and
// released inside). States: 0 normal, 1 pointer over, 2 pressed with the pointer inside,
// 3 pressed with the pointer outside.
#include <cstdint>

#include "desktop/widgets/MPictureButton.h"

class CommandTarget;

class MSkinButton : public MPictureButton {
public:
    // `target` receives the command; it must outlive the button.
    MSkinButton(QWidget* parent, const char* className, CommandTarget* target);

    // Places the button at the rectangle as it is and reads its pictures; the command is kept
    // only when all three pictures were read (otherwise it stays 0, which the window ignores).
    void Create(int x, int y, int width, int height, const ButtonPictureNames& names,
                std::uint16_t command);

    std::uint16_t Command() const { return command_; }
    // Sends the command to the target, as a click does.
    void Press() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is left alone, so the release after it finds state 0
    // and a quick double click sends the command once.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PointerMoved(const QPoint& point);

    CommandTarget* target_;
    std::uint16_t command_ = 0;
};
