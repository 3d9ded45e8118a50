#include "desktop/widgets/MTextDisplay.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

#include "desktop/widgets/UiFonts.h"

int MTextDisplay::Create(int x, int y, int width, int height, const TextStyle& style,
                         const std::string& backgroundPicture)
{
    style_ = style;
    PlaceAt(x, y, width, height);
    Reapply(-1, y, width, height, backgroundPicture);
    return 1;
}

int MTextDisplay::Reapply(int x, int y, int width, int height, const std::string& backgroundPicture)
{
    MoveIfValid(x, y, width, height);
    MakeSurface();
    if (!LoadPicture(background_, backgroundPicture)) {
        return 0;
    }
    DrawStretched(background_);
    return 1;
}

void MTextDisplay::SetText(const std::string& text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void MTextDisplay::Redraw()
{
    DrawStretched(background_);
}

QFont MTextDisplay::TextFont() const
{
    QFont font(QString::fromUtf8(kUiFontFace));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    // A positive height is the character cell; a negative one the glyphs' own height; 0 keeps
    // the face's default size.
    if (style_.fontHeight != 0) {
        font.setPixelSize(std::abs(style_.fontHeight));
    }
    return font;
}

void MTextDisplay::PaintOver(QPainter& painter)
{
    if (text_.empty()) {
        return;
    }
    const QFont font = TextFont();
    painter.setFont(font);
    painter.setPen(
        QColor(style_.colour & 0xFF, (style_.colour >> 8) & 0xFF, (style_.colour >> 16) & 0xFF));
    // The position is the top-left corner of the first character cell; Qt draws on the baseline.
    painter.drawText(style_.x, style_.y + QFontMetrics(font).ascent(),
                     QString::fromStdString(text_));
}
