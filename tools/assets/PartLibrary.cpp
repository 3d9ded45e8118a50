/*
 * Appends each plant's parts in a fixed order, which decides every part's index.
 */
#include "PartLibrary.h"

std::vector<PartPicture> DrawPartLibrary()
{
    std::vector<PartPicture> parts;
    AddPortulacaParts(parts);
    AddPlaceholderParts(parts);
    AddSakuraParts(parts);
    AddMomijiParts(parts);
    AddFujiParts(parts);
    AddAsagaoParts(parts);
    return parts;
}
