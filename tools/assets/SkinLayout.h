#pragma once
// Where the default skin puts the main window's child windows, and the text and see-through
// settings it writes into skin.txt. The face and the widget pictures are drawn to fit these.
#include <QColor>
#include <QRect>

struct TextPlacement {
    QRect rect;
    int fontSize;
    int textX;
    int textY;
    QColor colour;
};

struct SkinLayout {
    QSize face{320, 200};
    QRect close{288, 5, 24, 24};
    QRect minimize{262, 5, 24, 24};
    QRect plantTree{220, 148, 86, 38};
    QRect menu{8, 5, 24, 24};
    QRect hanaPreview{16, 42, 88, 88};
    QRect happaPreview{114, 42, 88, 88};
    TextPlacement name{{16, 140, 186, 24}, 15, 9, 4, QColor(246, 236, 212)};
    TextPlacement fileName{{16, 168, 186, 20}, 12, 9, 4, QColor(92, 70, 50)};
    // Pixels of this colour (only in the face's rounded-off corners) become see-through.
    QColor layerKey{255, 0, 255};
    int cornerRadius = 14;
    int titleHeight = 34;
};

inline const SkinLayout kSkin{};
