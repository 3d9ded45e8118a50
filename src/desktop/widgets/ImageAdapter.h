#pragma once
// The one place where an MImage becomes something Qt can draw. An MImage keeps its rows bottom-up
// in blue-green-red order; Qt's BGR888 format has the same bytes per pixel and the same 4-byte row
// padding, so the rows are wrapped in place and only mirrored vertically.
#include <QImage>

class MImage;

// An upright copy of `image`; a null QImage when it holds no pixels.
QImage ToQImage(const MImage& image);
