#pragma once
// Which garden the program starts with, once its window is shown: a file named on the command
// line (a canvas file opens as the open-canvas command opens it, anything else must be a tree
// file), otherwise the canvas the last session left in "default.qob"; on the very first start,
// the offer of a new garden.
#include <string>

class MMainWindow;

// Whether the name ends in ".qob", case ignored: such a file goes to the canvas-file reader
// whatever it holds, so that a wrong file gets that reader's own message.
bool IsCanvasFileName(const std::string& path);

// Opens the command line's file (double-quote characters removed first); an empty argument
// opens nothing.
void OpenCommandLineFile(MMainWindow& window, const std::string& argument);

// Whether this is the program's first start in its folder: neither a settings file nor
// "default.qob" is there. Asked before the settings are read (reading them writes the file).
bool IsFirstStart();

// Asks once whether to make a garden. Yes: the sample garden (canvas/SampleGarden.h) the size of
// the desktop, on the picture the desktop shows now where it can be read, else on a soft light
// colour, with its first day already grown; the mutant question is turned off (the settings
// can turn it on again); the garden is written to "default.qob" before its first day grows, and
// again grown, when it becomes the wallpaper; the growth timer runs. No: nothing. The settings
// file is written once the answer is given (after Yes, once the garden is on the disk): a start
// ended before then by any means is a first start again.
void OfferNewGarden(MMainWindow& window);
