/*
 * Draws a part preview into the surface that MSkinnedChild provides. It keeps the last picture
 * and, for a centred picture, the colour around it, so Redraw can repeat whichever drawing came
 * last.
 */
#include "desktop/widgets/MImageDisplay.h"

#include <QPainter>

#include "desktop/widgets/ImageAdapter.h"

namespace {

QColor FromColourRef(std::uint32_t colour)
{
    // The colour is laid out as 0x00BBGGRR, so 0x00FF8000 gives red 0x00, green 0x80 and blue
    // 0xFF.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

int MImageDisplay::Create(int x, int y, int width, int height, const std::string& framePicture)
{
    PlaceAt(x, y, width, height);
    // An x of -1 makes the rectangle invalid, so Reapply keeps the place PlaceAt just set and only
    // builds the surface and the frame.
    Reapply(-1, y, width, height, framePicture, FrameDraw::Now);
    return 1;
}

int MImageDisplay::Reapply(int x, int y, int width, int height, const std::string& framePicture,
                           FrameDraw draw)
{
    MoveIfValid(x, y, width, height);
    MakeSurface();
    shown_ = QImage();
    // With an empty name, the previous frame picture stays in frame_.
    if (framePicture.empty()) {
        return 0;
    }
    LoadPicture(frame_, framePicture);
    if (draw == FrameDraw::Now) {
        ShowImage(frame_);
    }
    return 1;
}

int MImageDisplay::ShowImage(const MImage& picture)
{
    // An empty picture leaves both the display and the kept picture as they were.
    if (picture.width == 0) {
        return 1;
    }
    shown_ = ToQImage(picture);
    shownOnColour_.reset();
    DrawStretched(shown_);
    return 1;
}

int MImageDisplay::DrawCentredOnColour(const MImage& picture, std::uint32_t colour)
{
    if (picture.width == 0) {
        return 1;
    }
    shown_ = ToQImage(picture);
    shownOnColour_ = colour;
    DrawCentred();
    return 1;
}

void MImageDisplay::DrawCentred()
{
    if (surface_.isNull()) {
        return;
    }
    QPainter painter(&surface_);
    // Only the frame picture's area is filled. In a frame 40 wide, a picture 25 wide lands at x 7,
    // and a picture 50 wide at x -5.
    painter.fillRect(QRect(0, 0, frame_.width, frame_.height), FromColourRef(*shownOnColour_));
    painter.drawImage((frame_.width - shown_.width()) / 2, (frame_.height - shown_.height()) / 2,
                      shown_);
    update();
}

void MImageDisplay::Redraw()
{
    if (shown_.isNull()) {
        return;
    }
    if (shownOnColour_) {
        DrawCentred();
    } else {
        DrawStretched(shown_);
    }
}
