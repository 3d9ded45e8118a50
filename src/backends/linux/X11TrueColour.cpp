/*
 * Converts between 8-bit blue, green, red bytes and TrueColor pixel values. Each channel is moved
 * to its mask's lowest set bit and scaled to the mask's width; an empty mask gives 0 either way.
 */
#include "backends/linux/X11TrueColour.h"

#include <bit>

namespace {

// One 8-bit channel placed into the bits of a TrueColor mask.
unsigned long Channel(std::uint8_t value, unsigned long mask)
{
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // A wider mask shifts the value up, while a narrower one keeps its top bits. With a 5-bit red
    // mask at bit 11, 200 becomes 200 >> 3 = 25, shifted left by 11.
    const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8)
                                           : static_cast<unsigned long>(value) >> (8 - bits);
    return (scaled << shift) & mask;
}

// The inverse of Channel: the 8-bit value of a TrueColor mask's bits.
std::uint8_t ChannelValue(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) {
        return 0;
    }
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    // A narrow channel is stretched to the full range, so a 5-bit 31 gives 31 * 255 / 31 = 255 and
    // 16 gives 131. A wider channel keeps its top 8 bits.
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8)
                                               : value * 255 / ((1ul << bits) - 1));
}

}  // namespace

unsigned long TrueColourPixel(const std::uint8_t* bgr, const Visual* visual)
{
    return Channel(bgr[2], visual->red_mask) | Channel(bgr[1], visual->green_mask) |
           Channel(bgr[0], visual->blue_mask);
}

void TrueColourBgr(unsigned long pixel, const Visual* visual, std::uint8_t* bgr)
{
    bgr[0] = ChannelValue(pixel, visual->blue_mask);
    bgr[1] = ChannelValue(pixel, visual->green_mask);
    bgr[2] = ChannelValue(pixel, visual->red_mask);
}
