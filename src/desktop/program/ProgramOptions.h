#pragma once
// The window program's own options, answered before Qt starts, so that no display is needed:
// --help (-h) and --version print and end the program; an option that is neither ours nor one of
// Qt's is refused with a usage line. Qt's options (-platform NAME, -display NAME, ...) and the file
// argument are left to the window.
#include <cstdio>
#include <optional>
#include <span>
#include <string>

// The exit status once an option was answered (0 after help or version, 2 after a usage error,
// written to `out` and `err`); nothing when the window is to start. `arguments` leave out the
// program's name.
std::optional<int> AnswerProgramOptions(std::span<const std::string> arguments, std::FILE* out,
                                        std::FILE* err);
