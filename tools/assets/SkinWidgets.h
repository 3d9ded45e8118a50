#pragma once
// The pictures of the skinned child windows: three button states, the preview frames and the two
// text plates. Pictures of windows that sit on the face start from the face under them, so their
// edges blend into it.
#include <QImage>
#include <QRect>

enum class ButtonState { Normal, Over, Down };
enum class ButtonGlyph { Close, Minimize, Menu };

QImage DrawTitleButton(const QImage& face, const QRect& rect, ButtonGlyph glyph, ButtonState state);
QImage DrawPlantButton(const QImage& face, const QRect& rect, ButtonState state);
QImage DrawPreviewFrame(const QSize& size);
QImage DrawNamePlate(const QImage& face, const QRect& rect);
QImage DrawFileNamePlate(const QImage& face, const QRect& rect);
