#pragma once
// The desktop entry that opens one document kind with the program. It is hidden from menus (the
// program's own entry is the installed one) and passes the document as one file argument (%f).
#include <optional>
#include <string>

#include "backends/linux/DocumentTypes.h"

// The program path as one argument of an Exec line: in double quotes, with " ` $ \ escaped by a
// backslash, then every backslash doubled again for the entry's string syntax and % doubled.
// Nothing for a path that an entry cannot hold (a line break or a control character).
std::optional<std::string> ExecArgument(const std::string& program);

// The whole entry; nothing when the program path cannot be written into it.
std::optional<std::string> DocumentDesktopEntry(const DocumentType& type,
                                                const std::string& program);
