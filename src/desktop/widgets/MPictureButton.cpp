#include "desktop/widgets/MPictureButton.h"

int MPictureButton::Reapply(int x, int y, int width, int height, const ButtonPictureNames& names)
{
    MoveIfValid(x, y, width, height);
    if (!SetUpPictures(names)) {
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
