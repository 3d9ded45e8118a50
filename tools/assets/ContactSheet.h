#pragma once
// One picture showing everything the generator draws: every part at 4x on light and dark
// grounds (root points marked), the assembled window face with sample previews and texts, each
// button in its three states, and the icons at their sizes. For looking, not for installing.
#include <QImage>
#include <vector>

#include "PartLibrary.h"
#include "SkinPictures.h"

QImage DrawContactSheet(const std::vector<PartPicture>& parts,
                        const std::vector<NamedPicture>& skin, const SkinLayout& layout);
