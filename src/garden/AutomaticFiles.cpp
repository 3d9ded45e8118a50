/*
 * Builds the full paths of the program folder's automatic files and tells whether a chosen path
 * names one of them: existing files are compared by identity, missing ones by their resolved
 * paths.
 */
#include "garden/AutomaticFiles.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> AutomaticFiles(const std::string& programFolder)
{
    return {programFolder + kDefaultCanvasFile, programFolder + kWallpaperFile,
            programFolder + kSettingsFileName};
}

bool SameFile(const std::string& path, const std::string& other)
{
    std::error_code error;
    // equivalent reports an error and gives false when either file is missing.
    if (std::filesystem::equivalent(path, other, error)) {
        return true;
    }
    // A file not made yet: the same when both names lead to the same place.
    const std::filesystem::path a = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path b = std::filesystem::weakly_canonical(other, error);
    // A failed resolution must not count as a match.
    return !error && a == b;
}

bool IsOneOf(const std::string& path, const std::vector<std::string>& files)
{
    // An empty list gives false.
    return std::any_of(files.begin(), files.end(),
                       [&path](const std::string& file) { return SameFile(path, file); });
}
