#pragma once
// The pictures of the part library: each part is a picture with alpha and its root point (the
// pixel that sits on the branch tip when the part is stamped), drawn upright, with a transparent
// top row and right column (the stamp leaves those two edges out).
#include <QImage>
#include <string>
#include <vector>

struct PartPicture {
    std::string infoName;     // image-info file, e.g. "okinawamatsubabotan_hana.txt"
    std::string pictureName;  // its picture, e.g. "okinawamatsubabotan_hana.png"
    QImage image;             // ARGB32, not premultiplied
    int rootX = 0;
    int rootY = 0;
};

// Every part of the library, the four default parts first.
std::vector<PartPicture> DrawPartLibrary();

// One group per plant (each appends its parts).
void AddPortulacaParts(std::vector<PartPicture>& parts);
void AddPlaceholderParts(std::vector<PartPicture>& parts);
void AddSakuraParts(std::vector<PartPicture>& parts);
void AddMomijiParts(std::vector<PartPicture>& parts);
void AddFujiParts(std::vector<PartPicture>& parts);
void AddAsagaoParts(std::vector<PartPicture>& parts);
