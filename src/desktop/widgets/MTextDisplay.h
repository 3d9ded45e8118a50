#pragma once
// A one-line text display of the main window ("KINAME_DISP", "KI_FILENAME_DISP"): a skin
// background picture with a text drawn over it, without a background box, in the program's UI
// font at the skin's height, position and colour.
#include <cstdint>
#include <string>

#include "desktop/widgets/MSkinnedChild.h"
#include "imaging/MImage.h"

struct TextStyle {
    int x = 0;  // where the text's first cell starts inside the display
    int y = 0;
    int fontHeight = 10;       // cell height in pixels
    std::uint32_t colour = 0;  // 0x00BBGGRR
};

class MTextDisplay : public MSkinnedChild {
public:
    using MSkinnedChild::MSkinnedChild;

    // Places the display as it is, keeps the text style and shows the background picture. 1.
    int Create(int x, int y, int width, int height, const TextStyle& style,
               const std::string& backgroundPicture);
    // A valid rectangle moves the display; a fresh surface with the background picture read again.
    // 1, or 0 when the picture cannot be read. The text style does not change.
    int Reapply(int x, int y, int width, int height, const std::string& backgroundPicture);
    // The line shown (UTF-8); the caller repaints the display. A screen reader is told of a
    // changed line (its accessible name is the text).
    void SetText(const std::string& text);
    void SetStyle(const TextStyle& style) { style_ = style; }

    const std::string& Text() const { return text_; }
    const TextStyle& Style() const { return style_; }
    // The font the text is drawn in.
    QFont TextFont() const;

protected:
    void PaintOver(QPainter& painter) override;
    void Redraw() override;

private:
    std::string text_;
    TextStyle style_;
    MImage background_;
};
