#pragma once
// The save and open dialogs of the canvas: saving as a canvas file or exporting the composed
// picture as JPEG, BMP or PNG, and opening a canvas file. The remembered folders are the
// settings' canvasSaveFolder and canvasOpenFolder, owned by the caller and updated here.
#include <string>

#include "canvas/MCanvas.h"

class CommandTarget;

// The save dialog, then by the chosen type: canvas file (SaveKi3), or the composed canvas as JPEG
// (quality 80), BMP or PNG. 0 after OK (each writer reports its own failure), -1 after Cancel.
int SaveCanvasAsDialog(CommandTarget* window, MCanvas& canvas, std::string& folder);
// The open dialog, then OpenCanvas. 0 after OK, whatever OpenCanvas found; -1 after Cancel.
int OpenCanvasDialog(CommandTarget* window, MCanvas& canvas, std::string& folder);
