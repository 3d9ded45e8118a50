/*
 * Produces every file of the default skin from one SkinLayout. The face is drawn once, and most
 * widget pictures are cut from it, so they match the panel beneath them. Each button gets three
 * pictures with the suffixes _n, _o and _d, one for each ButtonState. SkinText writes the same
 * rectangles, text settings and key colour as key=value lines in the fixed order the reader
 * expects.
 */
#include "SkinPictures.h"

#include <sstream>

#include "SkinFace.h"
#include "SkinWidgets.h"

namespace {

// One picture for each of Normal, Over and Down, named "<prefix>_n/_o/_d.bmp", all cut from the
// same spot of the face.
void AddButton(std::vector<NamedPicture>& pictures, const QImage& face, const std::string& prefix,
               const QRect& rect, ButtonGlyph glyph)
{
    pictures.push_back(
        {prefix + "_n.bmp", DrawTitleButton(face, rect, glyph, ButtonState::Normal)});
    pictures.push_back({prefix + "_o.bmp", DrawTitleButton(face, rect, glyph, ButtonState::Over)});
    pictures.push_back({prefix + "_d.bmp", DrawTitleButton(face, rect, glyph, ButtonState::Down)});
}

void WriteRect(std::ostringstream& out, const char* key, const QRect& rect)
{
    // Writes four lines. For close at {288, 5, 24, 24} they are CLOSE_L=288, CLOSE_T=5, CLOSE_W=24
    // and CLOSE_H=24.
    out << key << "_L=" << rect.left() << '\n'
        << key << "_T=" << rect.top() << '\n'
        << key << "_W=" << rect.width() << '\n'
        << key << "_H=" << rect.height() << '\n';
}

void WriteColour(std::ostringstream& out, const char* prefix, const QColor& colour)
{
    // Only red, green and blue are written, with no alpha.
    out << prefix << "R=" << colour.red() << '\n'
        << prefix << "G=" << colour.green() << '\n'
        << prefix << "B=" << colour.blue() << '\n';
}

}  // namespace

std::vector<NamedPicture> DrawSkinPictures(const SkinLayout& layout)
{
    std::vector<NamedPicture> pictures;
    // The face is built first because the buttons and plates copy their backgrounds from it.
    const QImage face = DrawSkinFace(layout);
    pictures.push_back({"back.bmp", face});
    AddButton(pictures, face, "close", layout.close, ButtonGlyph::Close);
    AddButton(pictures, face, "mini", layout.minimize, ButtonGlyph::Minimize);
    pictures.push_back(
        {"plant_n.bmp", DrawPlantButton(face, layout.plantTree, ButtonState::Normal)});
    pictures.push_back({"plant_o.bmp", DrawPlantButton(face, layout.plantTree, ButtonState::Over)});
    pictures.push_back({"plant_d.bmp", DrawPlantButton(face, layout.plantTree, ButtonState::Down)});
    AddButton(pictures, face, "menu0", layout.menu, ButtonGlyph::Menu);
    // Preview frames take no face; they are painted whole at the preview size.
    pictures.push_back({"hana_img_disp.bmp", DrawPreviewFrame(layout.hanaPreview.size())});
    pictures.push_back({"happa_img_disp.bmp", DrawPreviewFrame(layout.happaPreview.size())});
    pictures.push_back({"ki_name_disp.bmp", DrawNamePlate(face, layout.name.rect)});
    pictures.push_back({"ki_file_name_disp.bmp", DrawFileNamePlate(face, layout.fileName.rect)});
    return pictures;
}

std::string SkinText(const SkinLayout& layout)
{
    // The reader takes the entries in exactly this order.
    std::ostringstream out;
    out << "VERSION=1\n";
    WriteRect(out, "CLOSE", layout.close);
    WriteRect(out, "MINIMIZE", layout.minimize);
    WriteRect(out, "PLANT_TREE", layout.plantTree);
    WriteRect(out, "MENU0", layout.menu);
    WriteRect(out, "HANA_IMG_DISP", layout.hanaPreview);
    WriteRect(out, "HAPPA_IMG_DISP", layout.happaPreview);
    WriteRect(out, "KI_NAME", layout.name.rect);
    out << "KI_NAME_FONT_SIZE=" << layout.name.fontSize << '\n'
        << "KI_NAME_X=" << layout.name.textX << '\n'
        << "KI_NAME_Y=" << layout.name.textY << '\n';
    // Both text colours use the same "COLOR_" keys. Only their place, after KI_NAME or after
    // KI_FILE_NAME, tells them apart, so this order must be kept.
    WriteColour(out, "COLOR_", layout.name.colour);
    WriteRect(out, "KI_FILE_NAME", layout.fileName.rect);
    out << "KI_FILE_NAME_FONT_SIZE=" << layout.fileName.fontSize << '\n'
        << "KI_FILE_NAME_X=" << layout.fileName.textX << '\n'
        << "KI_FILE_NAME_Y=" << layout.fileName.textY << '\n';
    WriteColour(out, "COLOR_", layout.fileName.colour);
    // Layer type 1: pixels of the key colour (the face's cut-off corners) become see-through.
    out << "LAYER_TYPE=1\n";
    // With the default magenta key this writes BG_COLOR_R=255, BG_COLOR_G=0 and BG_COLOR_B=255,
    // the colour DrawSkinFace puts in the cut-off corners.
    WriteColour(out, "BG_COLOR_", layout.layerKey);
    out << "LAYER_ALPHA=255\n";
    return out.str();
}
