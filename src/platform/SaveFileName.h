#pragma once
// What a save dialog makes of the name the user typed under the filter in force, the same for
// every dialog implementation: the filter decides the file's type, so its extension is added
// where the name lacks it; a name that is only an extension (".ki") is refused, since it would
// make a hidden file without a name.
#include <string>
#include <vector>

#include "platform/FileDialogService.h"

// The filter's extensions without their dots, in its order ("*.qob;*.QOB" gives qob, QOB).
std::vector<std::string> FilterExtensions(const FileFilter& filter);

// `typed` with the filter's first extension added when its file name does not already end in
// one of the filter's extensions (case ignored); "" when the file name is empty or only an
// extension.
std::string CompleteSaveName(const std::string& typed, const FileFilter& filter);
