#pragma once
// The default skin as named pictures ("back.bmp" first, then the widgets' pictures) and the text
// of its skin.txt.
#include <QImage>
#include <string>
#include <vector>

#include "SkinLayout.h"

struct NamedPicture {
    std::string fileName;
    QImage image;
};

std::vector<NamedPicture> DrawSkinPictures(const SkinLayout& layout);
std::string SkinText(const SkinLayout& layout);
