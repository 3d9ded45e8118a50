#pragma once
// A part preview of the main window ("HANA_IMG_DISP", "HAPPA_IMG_DISP"): a frame picture from
// the skin, and over it the flower or leaf part as it would be stamped.
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

#include "desktop/widgets/MSkinnedChild.h"
#include "imaging/MImage.h"

enum class FrameDraw { Later, Now };

class MImageDisplay : public MSkinnedChild {
public:
    using MSkinnedChild::MSkinnedChild;

    // Places the display at the rectangle as it is, reads the frame picture and shows it. 1.
    int Create(int x, int y, int width, int height, const std::string& framePicture);
    // A valid rectangle (left, top >= 0, width, height > 0) moves the display; then a fresh
    // surface and the frame picture read again (shown with FrameDraw::Now). 1, or 0 when the
    // name is empty.
    int Reapply(int x, int y, int width, int height, const std::string& framePicture,
                FrameDraw draw);
    // Draws `picture` over the whole display; nothing when it is empty. 1.
    int ShowImage(const MImage& picture);
    // Fills the frame picture's area with `colour` (0x00BBGGRR) and draws `picture` at its own
    // size centred on it (offsets truncated toward zero, negative when it is larger); nothing at
    // all when the picture is empty. 1.
    int DrawCentredOnColour(const MImage& picture, std::uint32_t colour);

    const MImage& Frame() const { return frame_; }

protected:
    void Redraw() override;

private:
    // The kept picture at its own size, centred on the kept colour over the frame's area.
    void DrawCentred();

    MImage frame_;
    // What the display shows, kept to be drawn again at another device pixel ratio: the last
    // picture drawn and, when it was drawn centred, the colour around it.
    QImage shown_;
    std::optional<std::uint32_t> shownOnColour_;
};
