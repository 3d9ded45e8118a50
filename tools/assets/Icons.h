#pragma once
// The desktop icons: the program, the canvas document and the tree document. Each is drawn as
// vectors on a 256-unit square, so the same drawing gives the SVG and every PNG size; at small
// sizes the strokes are thickened so the picture still reads.
#include <QPainter>
#include <string>
#include <vector>

struct IconDrawing {
    std::string name;  // file name without size or extension, e.g. "sylvoseer"
    void (*draw)(QPainter& painter, int pixelSize);
};

const std::vector<IconDrawing>& IconDrawings();
inline constexpr int kIconSizes[] = {16, 32, 48, 256};
