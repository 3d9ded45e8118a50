#pragma once
// Finding the program folder: the folder of the running executable, whatever the current
// directory or the command line (a program on Linux is rarely started from its own folder).
#include <string>

// Sets ProgramFolder() and makes it the current directory. Where the system cannot name the
// executable, the current directory is the program folder. Always 0.
int FindProgramFolder();

// The folder part of an executable's path with a trailing separator ("/opt/x/bin/sylvoseer" ->
// "/opt/x/bin/"); "" for a path without a folder.
std::string ProgramFolderOf(const std::string& executablePath);
