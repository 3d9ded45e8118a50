// Reading the KEY=number entries of "skin.txt".
#include <gtest/gtest.h>

#include <string>

#include "desktop/skin/MSkin.h"

namespace {

// No two values here are equal, so each assertion shows which key filled which field.
const std::string kFirstGroup =
    "CLOSE_L=10\nCLOSE_T=11\nCLOSE_W=12\nCLOSE_H=13\n"
    "MINIMIZE_L=20\nMINIMIZE_T=21\nMINIMIZE_W=22\nMINIMIZE_H=23\n"
    "PLANT_TREE_L=30\nPLANT_TREE_T=31\nPLANT_TREE_W=32\nPLANT_TREE_H=33\n"
    "MENU0_L=40\nMENU0_T=41\nMENU0_W=42\nMENU0_H=43\n"
    "HANA_IMG_DISP_L=50\nHANA_IMG_DISP_T=51\nHANA_IMG_DISP_W=52\nHANA_IMG_DISP_H=53\n"
    "HAPPA_IMG_DISP_L=60\nHAPPA_IMG_DISP_T=61\nHAPPA_IMG_DISP_W=62\nHAPPA_IMG_DISP_H=63\n"
    "KI_NAME_L=70\nKI_NAME_T=71\nKI_NAME_W=72\nKI_NAME_H=73\n"
    "KI_NAME_FONT_SIZE=12\nKI_NAME_X=4\nKI_NAME_Y=2\n"
    "COLOR_R=1\nCOLOR_G=2\nCOLOR_B=3\n";

// These entries are read only from VERSION=1 on.
const std::string kSecondGroup =
    "KI_FILE_NAME_L=80\nKI_FILE_NAME_T=81\nKI_FILE_NAME_W=82\nKI_FILE_NAME_H=83\n"
    "KI_FILE_NAME_FONT_SIZE=14\nKI_FILE_NAME_X=5\nKI_FILE_NAME_Y=6\n"
    "COLOR_R=7\nCOLOR_G=8\nCOLOR_B=9\n"
    "LAYER_TYPE=1\nBG_COLOR_R=255\nBG_COLOR_G=0\nBG_COLOR_B=255\nLAYER_ALPHA=200\n";

// A skin whose every field holds a value no file above writes.
MSkin Marked()
{
    MSkin skin;
    skin.close = {-1, -1, -1, -1};
    skin.kiName = {-7, -7, -7, -7};
    skin.kiNameText = {-8, -8, -8, 0xABCDEF};
    skin.kiFileName = {-9, -9, -9, -9};
    skin.kiFileNameText = {-9, -9, -9, 0x123456};
    skin.layerType = 3;
    skin.layerColour = 0x777777;
    skin.layerAlpha = 17;
    return skin;
}

TEST(MSkinTest, VersionOneReadsBothGroups)
{
    MSkin skin = Marked();
    ParseSkinText(skin, "VERSION=1\n" + kFirstGroup + kSecondGroup);
    EXPECT_EQ(skin.close.left, 10);
    EXPECT_EQ(skin.close.height, 13);
    EXPECT_EQ(skin.menu0.top, 41);
    EXPECT_EQ(skin.happaImgDisp.width, 62);
    EXPECT_EQ(skin.kiName.height, 73);
    EXPECT_EQ(skin.kiNameText.fontHeight, 12);
    EXPECT_EQ(skin.kiNameText.x, 4);
    EXPECT_EQ(skin.kiNameText.y, 2);
    // The colour packs its components as 0xBBGGRR: R = 1, G = 2, B = 3 gives 0x030201.
    EXPECT_EQ(skin.kiNameText.colour, 0x030201u);
    EXPECT_EQ(skin.kiFileName.left, 80);
    EXPECT_EQ(skin.kiFileName.height, 83);
    EXPECT_EQ(skin.kiFileNameText.fontHeight, 14);
    EXPECT_EQ(skin.kiFileNameText.colour, 0x090807u);
    EXPECT_EQ(skin.layerType, 1);
    // BG 255, 0, 255 gives 0xFF00FF.
    EXPECT_EQ(skin.layerColour, 0xFF00FFu);
    EXPECT_EQ(skin.layerAlpha, 200);
}

TEST(MSkinTest, VersionZeroGivesTheFixedSecondGroup)
{
    MSkin skin = Marked();
    // The second group is present but must not be read below version 1.
    ParseSkinText(skin, "VERSION=0\n" + kFirstGroup + kSecondGroup);
    EXPECT_EQ(skin.close.left, 10);
    EXPECT_EQ(skin.kiNameText.colour, 0x030201u);
    // Below version 1 the second group gets fixed values, replacing every Marked value: zero
    // rectangle, font height 10, zero offsets and colours, layer type 0 and alpha 255.
    EXPECT_EQ(skin.kiFileName.left, 0);
    EXPECT_EQ(skin.kiFileName.top, 0);
    EXPECT_EQ(skin.kiFileName.width, 0);
    EXPECT_EQ(skin.kiFileName.height, 0);
    EXPECT_EQ(skin.kiFileNameText.fontHeight, 10);
    EXPECT_EQ(skin.kiFileNameText.x, 0);
    EXPECT_EQ(skin.kiFileNameText.y, 0);
    EXPECT_EQ(skin.kiFileNameText.colour, 0u);
    EXPECT_EQ(skin.layerType, 0);
    EXPECT_EQ(skin.layerColour, 0u);
    EXPECT_EQ(skin.layerAlpha, 255);
}

TEST(MSkinTest, MissingVersionCountsAsZero)
{
    MSkin skin = Marked();
    ParseSkinText(skin, kFirstGroup + kSecondGroup);
    // Reading goes on at the character where VERSION failed, so CLOSE_L still matches.
    EXPECT_EQ(skin.close.left, 10);
    // Without VERSION the fixed second group applies, as for version 0.
    EXPECT_EQ(skin.kiFileName.left, 0);
    EXPECT_EQ(skin.kiFileNameText.fontHeight, 10);
    EXPECT_EQ(skin.layerAlpha, 255);
}

TEST(MSkinTest, BlankBeforeEqualsSpoilsThatEntryAndAllLater)
{
    MSkin skin = Marked();
    std::string text = "VERSION=1\n" + kFirstGroup + kSecondGroup;
    // The 10 characters "KI_NAME_L=" become "KI_NAME_L =", putting a blank before '='.
    text.replace(text.find("KI_NAME_L="), 10, "KI_NAME_L =");
    ParseSkinText(skin, text);
    EXPECT_EQ(skin.happaImgDisp.height, 63);  // before the damaged entry
    // Parsing stops at the damaged entry, so every later field keeps its Marked value.
    EXPECT_EQ(skin.kiName.left, -7);
    EXPECT_EQ(skin.kiName.height, -7);
    EXPECT_EQ(skin.kiNameText.fontHeight, -8);
    EXPECT_EQ(skin.kiFileName.left, -9);
    // The second group keeps its Marked values too, although VERSION=1 was read; VERSION only
    // chooses, it does not fill.
    EXPECT_EQ(skin.layerType, 3);
    EXPECT_EQ(skin.layerAlpha, 17);
    // Colour components that fail count as 0.
    EXPECT_EQ(skin.kiNameText.colour, 0u);
    EXPECT_EQ(skin.layerColour, 0u);
}

TEST(MSkinTest, WhiteSpaceBetweenEntriesAndAfterEqualsIsAllowed)
{
    MSkin skin = Marked();
    // Blank lines, carriage returns, tabs and blanks after '=' are skipped, and a leading '+' or
    // '-' is taken. CLOSE_W is absent, so it keeps -1.
    ParseSkinText(skin, "VERSION= 1\r\n\r\n\tCLOSE_L=  -5   CLOSE_T=+6\n");
    EXPECT_EQ(skin.close.left, -5);
    EXPECT_EQ(skin.close.top, 6);
    EXPECT_EQ(skin.close.width, -1);
}

// Three colour entries and the packed colour they must give.
struct ColourCase {
    const char* components;
    std::uint32_t colour;
};

class SkinColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SkinColourTest, ComponentsKeepTheirLowByte)
{
    MSkin skin;
    // The first group is cut just before its colour entries, so each case supplies its own.
    const std::string head = "VERSION=1\n" + kFirstGroup.substr(0, kFirstGroup.find("COLOR_R"));
    ParseSkinText(skin, head + GetParam().components);
    EXPECT_EQ(skin.kiNameText.colour, GetParam().colour);
}

// Only the low byte of each component is kept: R = 256 gives 0, 257 gives 1, G = 511 gives 0xFF00
// and R = -1 gives 0xFF. A component that fails to read ("x") counts as 0, while the components
// read before it stand.
INSTANTIATE_TEST_SUITE_P(Components, SkinColourTest,
                         ::testing::Values(ColourCase{"COLOR_R=256 COLOR_G=0 COLOR_B=0", 0u},
                                           ColourCase{"COLOR_R=257 COLOR_G=0 COLOR_B=0", 1u},
                                           ColourCase{"COLOR_R=0 COLOR_G=511 COLOR_B=0", 0xFF00u},
                                           ColourCase{"COLOR_R=-1 COLOR_G=0 COLOR_B=0", 0xFFu},
                                           ColourCase{"COLOR_R=1 COLOR_G=2 COLOR_B=x", 0x0201u}));

TEST(MSkinTest, HugeNumbersSaturate)
{
    MSkin skin;
    // Values past the int range clamp to INT_MAX and INT_MIN instead of wrapping. Entries may
    // share one line, separated by blanks.
    ParseSkinText(skin, "VERSION=1 CLOSE_L=99999999999999999999 CLOSE_T=-99999999999999999999");
    EXPECT_EQ(skin.close.left, 2147483647);
    EXPECT_EQ(skin.close.top, -2147483647 - 1);
}

}  // namespace
