#pragma once
// Pixels of an X TrueColor visual and 8-bit blue, green, red bytes, each way: every channel is
// placed into (and read from) the bits its mask names.
#include <X11/Xlib.h>

#include <cstdint>

unsigned long TrueColourPixel(const std::uint8_t* bgr, const Visual* visual);
void TrueColourBgr(unsigned long pixel, const Visual* visual, std::uint8_t* bgr);
