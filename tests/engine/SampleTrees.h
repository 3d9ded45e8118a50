#pragma once
// Small trees and part images for the tree-file, mutation and growth tests: every field set to a
// value of its own, so that a field written or read in the wrong place shows.
#include <cstdint>

#include "engine/MTree.h"
#include "platform/TextEncoding.h"

// A w x h part whose pixel bytes (row fill included) all differ, opaque except its first column.
inline MPartImage SamplePart(int w, int h, int seed)
{
    MPartImage part;
    part.image.SetSizeFilled(w, h, 0);
    for (int i = 0; i < part.image.pixels.length; ++i) {
        part.image.pixels.begin()[i] = static_cast<std::uint8_t>(seed + 29 * i);
    }
    part.mask.AllocateFilled(w * h, 255);
    for (int row = 0; row < h; ++row) {
        part.mask.begin()[row * w] = 0;
    }
    part.alphaLevel = 200 + seed;
    part.rootX = w / 2;
    part.rootY = h - 1;
    part.bgR = 255;
    part.bgG = seed;
    part.bgB = 3;
    part.brightShift = -12;
    part.hueShift = 40 + seed;
    part.satShift = 7;
    part.brightJitter = 0;
    part.hueJitter = 5;
    part.satJitter = -1;
    return part;
}

// A tree with a three-item program (branch, leaf, flower), the given walker mode and four parts.
inline MTree SampleTree(int drawMode = MWalker::kBrushMode)
{
    MTree tree;
    tree.name = Utf8ToCp932("オキナワマツバボタン");
    tree.fileName = "sample.ki";
    tree.Type = 1;
    tree.HeniFlag = 1;
    tree.GrowSpeed = 8;
    tree.StepOfPosition = 42;
    tree.StepVariance = 5000;
    tree.SpreadRate = 3;
    tree.SpreadNumRate = 4;
    tree.LoopRate = 30;
    tree.HeniRate = 20;
    tree.BuhinLenVariety = 1;
    tree.EdaLenVariety = 1;
    tree.status = 2;
    tree.AddBranchItem(0, 0, 0, 2);
    tree.AddLeafItem(10, 5, 0, 0, -45);
    tree.AddFlowerItem(20, 9, 0, 0, 30);
    tree.items[0].endX = 350;
    tree.items[0].endY = 351;
    tree.startX = 350;
    tree.startY = 351;
    tree.programPos = 1;
    tree.Eda.drawMode = drawMode;
    tree.Eda.direction = 90;
    tree.Eda.stepCount = 4;
    tree.Eda.Variance = 1;
    tree.Eda.x = 352;
    tree.Eda.y = 349;
    tree.Eda.Pen_R = 200;
    tree.Eda.Pen_G = 2;
    tree.Eda.Pen_B = 137;
    tree.Eda.DrawStep = 4;
    tree.Eda.drawCountdown = 3;
    tree.Eda.brush.InitBrush(1, 4, 4, 200, 200, 90);
    tree.CopyPartImages(SamplePart(5, 4, 11), SamplePart(3, 3, 12), SamplePart(6, 2, 13),
                        SamplePart(4, 4, 14));
    return tree;
}
