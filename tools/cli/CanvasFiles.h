#pragma once
// Reading and writing whole canvas files for the commands, with the failures reported naming the
// file. The canvas belongs to the caller.
#include <string>

#include "Command.h"
#include "canvas/CanvasFile.h"

class MCanvas;
class MImage;

// Load_QOB on the file: 0, or its negative result after its message; -1 after reporting a file
// that cannot be opened.
int ReadCanvasFile(const std::string& path, MCanvas& canvas, const CanvasFileOptions& options = {});

// WriteCanvas into `path`, whole or not at all (a temporary file renamed over it, so `path` may be
// the file the canvas was read from). 0, or -1 after reporting the failure.
int WriteCanvasFile(const std::string& path, const MCanvas& canvas,
                    const CanvasFileOptions& options = {});

// Reads the canvas file (messages name it) and composes its picture as the wallpaper shows it,
// over the canvas's background plane (the picture belongs to the canvas). Nothing after reporting
// a file that was refused or holds no canvas picture. A background picture that cannot be opened
// has been reported; the canvas then has its solid colour, as in the program.
const MImage* ComposeCanvasFile(const Invocation& call, const std::string& path, MCanvas& canvas);
