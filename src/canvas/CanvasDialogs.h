#pragma once
// The save and open dialogs of the canvas: saving as a canvas file or exporting the composed
// picture as JPEG, BMP or PNG, and opening a canvas file. The remembered folders are the
// settings' canvasSaveFolder and canvasOpenFolder, owned by the caller and updated here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas/MCanvas.h"

class CommandTarget;

// Whether a save must not take the path: the files the program writes by itself.
using RefusedSavePath = std::function<bool(const std::string& path)>;

// Which command opens the save dialog: both dialogs have one Japanese title, which a translation
// tells apart ("save as" is the title's message context).
enum class SaveCommand { Save, SaveAs };
inline constexpr const char* kSaveAsTitleContext = "save as";

// The save dialog, then by the chosen type: canvas file (SaveKi3), or the composed canvas as JPEG
// (quality 80), BMP or PNG. The dialog proposes the canvas file's name, unless `refused` refuses
// it, and a refused choice is answered with a message and the dialog again. 0 after OK (each
// writer reports its own failure), -1 after Cancel.
int SaveCanvasAsDialog(CommandTarget* window, MCanvas& canvas, std::string& folder,
                       const RefusedSavePath& refused, SaveCommand command = SaveCommand::Save);
// The open dialog, with `places` in its side list: the chosen canvas file, or nothing after
// Cancel.
std::optional<std::string> OpenCanvasDialog(CommandTarget* window, std::string& folder,
                                            const std::vector<std::string>& places = {});
