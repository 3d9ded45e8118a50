#pragma once
// The program's start-up after the program folder is known: the main window with its settings,
// skin, face and child windows, placed and shown, and the tree file named on the command line.
#include <memory>
#include <string>

class MMainWindow;

// Runs the start-up steps in order and returns the shown main window (which is also
// MainWindow()). `argument` is the command line's argument string: the path of a canvas or tree
// file (double-quote characters in it are removed first). Without one the canvas of
// "default.qob" is resumed.
std::unique_ptr<MMainWindow> StartProgram(const std::string& argument);

// What a later start of the program hands to this one (SingleInstance): the window comes to the
// front, and the file it names opens as the command line's would (a canvas file after the
// open-canvas command's save question).
void OpenHandedArgument(MMainWindow& window, const std::string& argument);
