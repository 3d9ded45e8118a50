#pragma once
// Small scenes for the contact sheet: each plant's parts stamped along a drawn branch by the
// program's own StampPart (rotated, mirrored and colour-jittered as on the wallpaper), so the
// parts can be judged as they will really appear.
#include <QImage>
#include <string>
#include <vector>

#include "PartLibrary.h"

// The plants of the library by name prefix ("sakura", ...); the default plant uses the
// placeholder bud.
std::vector<std::string> PlantNames(const std::vector<PartPicture>& parts);
QImage DrawSampleBranch(const std::vector<PartPicture>& parts, const std::string& plant);
