/*
 * Finds the executable's folder through the /proc/self/exe link, falls back to the current
 * directory, stores the result as the program folder and enters it.
 */
#include "settings/ProgramFolder.h"

#include <filesystem>
#include <system_error>

#include "settings/ProcessValues.h"

namespace {

std::string CurrentFolderWithSeparator()
{
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    // The root "/" already ends in a separator; an unreadable current directory stays "".
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

std::string ProgramFolderOf(const std::string& executablePath)
{
    const auto slash = executablePath.rfind('/');
    // The slash is kept: "/sylvoseer" gives "/", a bare "sylvoseer" gives "".
    return slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
}

int FindProgramFolder()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string folder = error ? std::string() : ProgramFolderOf(executable.string());
    if (folder.empty()) {
        folder = CurrentFolderWithSeparator();
    }
    SetProgramFolder(folder);
    // The current directory is part of the program's state; a failure leaves it where it was.
    std::filesystem::current_path(folder, error);
    return 0;
}
