#pragma once
// What a skin's "skin.txt" gives: the rectangles of the eight child windows of the main window,
// the text settings of the two text displays and the see-through setting of the main window.
// The format (docs/formats/skin.md) is a fixed sequence of KEY=number entries.
#include <cstdint>
#include <string_view>

struct SkinRect {
    std::int32_t left = 0;  // in the main window's client pixels
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct SkinText {
    std::int32_t fontHeight = 0;
    std::int32_t x = 0;  // text position inside the display
    std::int32_t y = 0;
    std::uint32_t colour = 0;  // 0x00BBGGRR
};

struct MSkin {
    SkinRect close;
    SkinRect minimize;
    SkinRect plantTree;
    SkinRect menu0;
    SkinRect hanaImgDisp;
    SkinRect happaImgDisp;
    SkinRect kiName;
    SkinText kiNameText;
    SkinRect kiFileName;
    SkinText kiFileNameText;
    // 0 = not see-through; bit 0: pixels of layerColour are transparent; bit 1: the whole
    // window gets layerAlpha.
    std::int32_t layerType = 0;
    std::uint32_t layerColour = 0;  // 0x00BBGGRR
    std::int32_t layerAlpha = 0;
};

// Reads the entries of "skin.txt" in their fixed order into `skin`. An entry that does not match
// keeps its previous value, and reading goes on at the character where it failed (so a damaged
// entry normally spoils the rest). A missing VERSION counts as 0 and a missing colour component
// as 0. Below version 1 the file-name display, the layer settings and the second colour get
// their fixed defaults instead of being read.
void ParseSkinText(MSkin& skin, std::string_view text);

// red | green << 8 | blue << 16, each component reduced to its low 8 bits.
std::uint32_t SkinColour(std::int32_t red, std::int32_t green, std::int32_t blue);
