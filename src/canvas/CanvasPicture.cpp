/*
 * Composes a canvas's picture either whole or only in the rows growth marked since the last
 * update. It compares a snapshot of the canvas's planes stamp, plane storage, sizes and background
 * settings with the one taken at the last whole compose, and clears the marks after each compose.
 */
#include "canvas/CanvasPicture.h"

#include "canvas/MCanvas.h"

CanvasPicture::Source CanvasPicture::SourceOf(const MCanvas& canvas)
{
    Source source;
    source.planesStamp = canvas.planesStamp;
    source.trees = canvas.treeLayer.pixels.begin();
    source.mask = canvas.coverMask.begin();
    source.background = canvas.backgroundLayer.pixels.begin();
    source.maskBytes = canvas.coverMask.length;
    source.width = canvas.treeLayer.width;
    source.height = canvas.treeLayer.height;
    source.backgroundWidth = canvas.backgroundLayer.width;
    source.backgroundHeight = canvas.backgroundLayer.height;
    source.backgroundColour = canvas.backgroundColour;
    source.backgroundImageFlag = canvas.backgroundImageFlag;
    return source;
}

const MImage& CanvasPicture::Update(const MCanvas& canvas)
{
    const Source source = SourceOf(canvas);
    // If the source matches but the marks are for another height, the whole picture is still
    // composed, so no mark can point outside the picture.
    if (composedFrom_ == source && changes_.Height() == source.height) {
        canvas.ComposeChangedRows(picture_, changes_);
        changes_.Clear();
    } else {
        canvas.ComposeCanvas(picture_);
        changes_.Reset(source.height);
        composedFrom_ = source;
    }
    return picture_;
}
