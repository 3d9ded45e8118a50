#pragma once
// The canvas file (.qob, docs/formats/canvas-file.md): the writer and reader of the whole canvas
// with its live trees and planes, the automatic "default.qob" in the program folder, saving under
// a name and opening by path. The canvas belongs to the caller; a load that fails leaves it as it
// was.
#include <cstdio>
#include <string>

#include "canvas/MCanvas.h"
#include "imaging/PngBandStream.h"
#include "imaging/PngFile.h"

class ChangedRows;
class CommandTarget;

// What a caller may hand a canvas read or write besides the canvas.
struct CanvasFileOptions {
    // Load_QOB keeps the canvas picture's compressed bands here; WriteCanvas copies those whose
    // rows are not marked in `changedRows` instead of compressing them again, then keeps the
    // bands it wrote. Every row of the tree layer or mask changed in between must be marked.
    PngBandCache* bands = nullptr;
    const ChangedRows* changedRows = nullptr;
    // With `bands` and Keep, Load_QOB leaves the picture's bands undecoded in the cache for the
    // caller to decode as it touches them (PngBandsOnTouch), where the picture's band record
    // vouches for them; any other picture is decoded whole all the same.
    BandRows bandRows = BandRows::Decode;
    // When given, Load_QOB reads the canvas picture only as far as its header, whose size it
    // leaves here: the planes are not made (canvasExists still says whether the file holds a
    // picture), its pixels are neither read nor checked, and the background picture is not
    // opened (its flag stays as stored). For callers that describe a file without using it.
    PngPictureSize* pictureHeaderOnly = nullptr;
    // Load_QOB makes the background plane only when asked to (callers that never compose skip
    // it; the background settings are read and settled all the same).
    BackgroundPlane background = BackgroundPlane::Build;
};

// Writes the whole canvas at the stream's position. 0, or -1 when the stream refused bytes.
int WriteCanvas(CommandTarget* window, const MCanvas& canvas, std::FILE* file,
                const CanvasFileOptions& options = {});
// Saves "default.qob" in the program folder (made current). The name the canvas was saved under
// does not change. 0, or -1 after a message.
int SaveKi2(CommandTarget* window, const MCanvas& canvas, const std::string& programFolder,
            const CanvasFileOptions& options = {});
// Saves under `path` and records it as the canvas's file. 0, or -1 after a message.
int SaveKi3(CommandTarget* window, MCanvas& canvas, const std::string& path);
// As SaveKi3 right after SaveKi2 of the same canvas: `path` gets the bytes of the program
// folder's "default.qob" (the canvas is not written again). 0, or -1 after a message.
int SaveKi3FromDefault(CommandTarget* window, MCanvas& canvas, const std::string& programFolder,
                       const std::string& path);
// Copies the canvas file `from` to `to`, whole or not at all (the canvas is not read). 0, or -1
// after a message.
int CopyCanvasFile(CommandTarget* window, const std::string& from, const std::string& to);

// Reads a whole canvas file from the stream. 0; -1 for a short or damaged file, -2 for a wrong
// magic, -3 for a newer version, each after its message (a damaged tree record shows the tree
// reader's own). On failure the canvas is untouched. On success the background is rebuilt (the
// countdown restarts) and the wallpaper command sent when the file holds a canvas image.
int Load_QOB(CommandTarget* window, MCanvas& canvas, std::FILE* file,
             const CanvasFileOptions& options = {});
// Opens `path` and reads it with Load_QOB; on success it becomes the canvas's file. 0 or -1.
int OpenCanvas(CommandTarget* window, MCanvas& canvas, const std::string& path,
               const CanvasFileOptions& options = {});
