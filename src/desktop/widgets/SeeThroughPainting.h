#pragma once
// See-through painted with alpha, for a window system that has neither window shapes nor window
// opacity (Wayland): the pixels of a colour key made fully transparent, and a whole picture made
// evenly transparent. Both give premultiplied pictures of the same size and device pixel ratio.
#include <QImage>
#include <cstdint>

// `picture` with every pixel of the colour `key` (0x00BBGGRR) fully transparent.
QImage WithColourKeyCleared(const QImage& picture, std::uint32_t key);
// `picture` with its alpha, and so its premultiplied colours, scaled by alpha / 255 (rounded).
QImage WithOpacity(const QImage& picture, std::uint8_t alpha);
