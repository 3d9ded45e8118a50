/*
 * Writes, checks and removes the login autostart entry under the user's config folder.
 * AutostartEntry builds the entry's text around the quoted program path that ExecArgument gives.
 * RegisterAutostart writes that text through AtomicFile, and the entry takes effect only once
 * Commit succeeds. UnregisterAutostart removes the file, then asks AutostartRegistered whether it
 * is really gone.
 */
#include "backends/linux/AutostartEntry.h"

#include <filesystem>

#include "backends/linux/DesktopEntry.h"
#include "imaging/AtomicFile.h"

std::string AutostartEntryPath(const XdgFolders& folders)
{
    return folders.configHome + "/autostart/sylvoseer.desktop";
}

bool AutostartRegistered(const XdgFolders& folders)
{
    std::error_code error;
    // The error_code overload turns a failed lookup, such as a missing folder, into false instead
    // of an exception.
    return std::filesystem::is_regular_file(AutostartEntryPath(folders), error);
}

std::optional<std::string> AutostartEntry(const std::string& program)
{
    const std::optional<std::string> exec = ExecArgument(program);
    if (!exec) {
        return std::nullopt;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=sylvoseer\n"
           "Comment=Grows the trees of the desktop wallpaper\n"
           "Exec=" +
           *exec +
           "\n"
           "Icon=sylvoseer\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

int RegisterAutostart(const XdgFolders& folders, const std::string& program)
{
    const std::optional<std::string> entry = AutostartEntry(program);
    // An empty configHome would turn the path into "/autostart/sylvoseer.desktop" at the
    // filesystem root, so it is refused.
    if (!entry || folders.configHome.empty()) {
        return -1;
    }
    const std::string path = AutostartEntryPath(folders);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    AtomicFile file(path);
    if (!file.IsOpen()) {
        return -1;
    }
    std::fwrite(entry->data(), 1, entry->size(), file.Stream());
    return file.Commit() ? 0 : -1;
}

int UnregisterAutostart(const XdgFolders& folders)
{
    std::error_code error;
    std::filesystem::remove(AutostartEntryPath(folders), error);
    // Success is judged by whether the file is still there, so a remove that fails because there
    // was no entry still gives 0.
    return AutostartRegistered(folders) ? -1 : 0;
}
