/*
 * Chooses where the program keeps its files. A writable copy not laid out as an installation uses
 * its own folder. Any other copy uses a folder in the user's data home, with links to the shipped
 * data folders or copies of them.
 */
#include "backends/linux/UserProgramFolder.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The program's data folders that a program folder holds.
const char* const kDataFolders[] = {"skin", "imga", "icons", "trees"};

// Links `target` as `link` unless `link` exists; copies it where links are refused.
void Provide(const fs::path& target, const fs::path& link)
{
    std::error_code error;
    // An existing entry, even a broken link, is left as it is, so a user's replacement is kept; a
    // missing source folder is skipped.
    if (fs::exists(fs::symlink_status(link, error)) || !fs::is_directory(target, error)) {
        return;
    }
    fs::create_directory_symlink(target, link, error);
    if (error) {
        fs::copy(target, link, fs::copy_options::recursive, error);
    }
}

}  // namespace

std::string UserProgramFolder(const std::string& executableFolder, const XdgFolders& folders)
{
    std::error_code error;
    const fs::path installedData =
        (fs::path(executableFolder) / ".." / "share" / "sylvoseer").lexically_normal();
    const bool laidOutAsInstalled = fs::is_directory(installedData, error);
    if (!laidOutAsInstalled && ::access(executableFolder.c_str(), W_OK) == 0) {
        return executableFolder;
    }
    const fs::path source = laidOutAsInstalled ? installedData : fs::path(executableFolder);
    const fs::path user = fs::path(folders.dataHome) / "sylvoseer";
    fs::create_directories(user, error);
    // When the folder cannot be made or written, the program falls back to the executable's
    // folder.
    if (error || ::access(user.c_str(), W_OK) != 0) {
        return executableFolder;
    }
    for (const char* name : kDataFolders) {
        Provide(source / name, user / name);
    }
    // "/" is added so the result ends with a separator, like its argument.
    return user.string() + "/";
}
