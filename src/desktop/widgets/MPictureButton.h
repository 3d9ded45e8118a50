#pragma once
// The part the two kinds of skin buttons share: three pictures (normal, pointer over, pressed)
// read from the skin folder, a hit rectangle, a state and a notion of holding the mouse capture.
// Qt delivers every move and the release of a press to the pressed widget and tells a widget
// when the pointer leaves it, which together stand in for an explicit capture; the flag records
// when the button would hold one.
#include <optional>
#include <string>

#include "desktop/widgets/MSkinnedChild.h"
#include "imaging/MImage.h"

struct ButtonPictureNames {
    std::string normal;
    std::string over;
    std::string down;
};

enum class ButtonPicture { Normal, Over, Down };

class MPictureButton : public MSkinnedChild {
public:
    // The button takes the keyboard focus by Tab.
    MPictureButton(QWidget* parent, const char* className);

    // What a click does; the keyboard (Space, Enter) and assistive technologies press through it.
    virtual void Press() = 0;

    // Re-lays the button: a valid rectangle (left, top >= 0, width, height > 0) moves and sizes
    // it, otherwise it keeps its place; then the pictures are read again (the current folder is
    // the skin folder). 1, or 0 when a picture cannot be read.
    int Reapply(int x, int y, int width, int height, const ButtonPictureNames& names);
    // Draws one of the pictures onto the button; nothing when it is empty. Result 1.
    int ShowPicture(ButtonPicture which);

    int State() const { return state_; }
    bool HoldsCapture() const { return captured_; }

protected:
    // A new surface and the three pictures in order, stopping at the first that fails.
    bool SetUpPictures(const ButtonPictureNames& names);
    bool Inside(const QPoint& point) const;
    void Redraw() override;
    // A dotted frame inside the button while it has the keyboard focus.
    void PaintOver(QPainter& painter) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void Capture() { captured_ = true; }
    void ReleaseCapture() { captured_ = false; }

    int state_ = 0;

private:
    MImage normal_;
    MImage over_;
    MImage down_;
    std::optional<ButtonPicture> shown_;  // none on a fresh surface
    bool captured_ = false;
};
