#pragma once
// The main window's face ("back.bmp"): a washi-paper panel with a lacquer title band, an ink
// garden scene and recesses for the previews, the two text plates and the buttons.
#include <QImage>

#include "SkinLayout.h"

// The face as an opaque RGB32 picture; its rounded-off corners hold the layer key colour.
QImage DrawSkinFace(const SkinLayout& layout);
