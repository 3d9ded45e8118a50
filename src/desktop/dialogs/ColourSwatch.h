#pragma once
// The colour swatch of the canvas and settings dialogs, and what each of those dialogs keeps from
// one opening to the next: the chosen colour, the colour dialog's custom colours, the 50 x 50
// swatch with its surface and (for the canvas dialogs) a source picture with its flag. The surface
// is drawn in the device pixels of the screen the dialog is on: a picture is sampled from the
// source at that resolution, not blown up from the 50 x 50 swatch.
#include <QImage>
#include <array>
#include <cstdint>

#include "imaging/MImage.h"

class CommandTarget;
class MCanvas;
class MInitInfo;

struct SwatchMemory {
    std::uint32_t chosen = 0;  // 0x00BBGGRR
    std::array<std::uint32_t, 16> customColours{};
    MImage swatch;        // 50 x 50
    QImage surface;       // what the dialog paints: 50 x 50 at its device pixel ratio
    MImage source;        // the chosen background picture
    int pictureFlag = 0;  // 1 = the background is the source picture, 0 = the chosen colour
};

inline constexpr int kSwatchSize = 50;

// chosen = the settings' background colour (first custom colour too); a black 50 x 50 swatch
// image and a surface filled with the chosen colour (at the surface's device pixel ratio so far).
void InitSwatch(SwatchMemory& memory, const MInitInfo& info);
// The swatch of a dialog that edits the open canvas's background: chosen = the canvas's own colour
// (first custom colour too), and for a picture background the picture flag with the canvas's
// background plane sampled into the swatch. No source picture is chosen yet.
void InitSwatchFromCanvas(SwatchMemory& memory, const MCanvas& canvas);
// Whether the swatch holds another background than the canvas has: a picture chosen since, or
// another colour (a colour in place of a picture background included).
bool SwatchChangesBackground(const SwatchMemory& memory, const MCanvas& canvas);
// The colour dialog; on OK the chosen colour, picture flag 0 and a refilled surface. Whether the
// user confirmed.
bool ChooseSwatchColour(SwatchMemory& memory, CommandTarget* owner);
// The source picture sampled into the swatch (nearest pixel, 50 x 50) and flag 1; nothing when
// the source holds no pixels. Whether the swatch changed.
bool PictureIntoSwatch(SwatchMemory& memory);
// The surface drawn again at the device pixel ratio `ratio`: the chosen colour, or with the
// picture flag the source picture (the swatch's pixels once the source was released).
void RenderSwatchSurface(SwatchMemory& memory, qreal ratio);
// Frees the source picture (which may be large) once the background has been built from it; the
// swatch keeps what it shows.
void ReleaseSourcePicture(SwatchMemory& memory);
// The chosen colour as the settings' background colour (red, green and blue fields).
void StoreSwatchColour(MInitInfo& info, std::uint32_t colour);
