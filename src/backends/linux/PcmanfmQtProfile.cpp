/*
 * Finds the pcmanfm-qt instance that owns its bus name and reads that process's command line from
 * /proc to learn its profile. It then reads or rewrites the [Desktop] group of that profile's
 * settings.conf. FindRunningPcmanfmQt yields the settings path that KeepsPictureMode and
 * SaveTiledPicture take. Both parse the file as plain lines, treating any trimmed line that starts
 * with '[' as a group header.
 */
#include "backends/linux/PcmanfmQtProfile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/linux/DesktopText.h"

namespace fs = std::filesystem;

namespace {

const char kPcmanfmQtName[] = "org.pcmanfm.PCManFM";

std::vector<std::string> CommandLineOf(unsigned process)
{
    // /proc/PID/cmdline holds the arguments separated by NUL bytes; an unreadable file gives an
    // empty list.
    std::ifstream file("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(file, argument, '\0')) {
        arguments.push_back(argument);
    }
    return arguments;
}

std::vector<std::string> Lines(const std::string& path)
{
    // A missing or unreadable file gives no lines.
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        lines.push_back(line);
    }
    return lines;
}

bool IsGroup(const std::string& line)
{
    const std::string trimmed = Trimmed(line);
    return !trimmed.empty() && trimmed.front() == '[';
}

// The value of `key` in the [Desktop] group; nothing when it is not there.
std::optional<std::string> DesktopValue(const std::vector<std::string>& lines,
                                        const std::string& key)
{
    bool inDesktop = false;
    for (const std::string& line : lines) {
        if (IsGroup(line)) {
            inDesktop = Trimmed(line) == "[Desktop]";
        } else if (inDesktop && line.rfind(key + "=", 0) == 0) {
            return Trimmed(line.substr(key.size() + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ProfileOf(const std::vector<std::string>& commandLine)
{
    std::string profile = "default";
    // Argument 0 is the program itself; when several profile options appear, the last one wins.
    for (std::size_t i = 1; i < commandLine.size(); ++i) {
        const std::string& argument = commandLine[i];
        if (argument.rfind("--profile=", 0) == 0) {
            // 10 is the length of "--profile=".
            profile = argument.substr(10);
        } else if ((argument == "--profile" || argument == "-p") && i + 1 < commandLine.size()) {
            profile = commandLine[++i];
        } else if (argument.rfind("-p", 0) == 0 && argument.size() > 2 && argument[1] == 'p') {
            profile = argument.substr(2);
        }
    }
    return profile;
}

std::optional<RunningPcmanfmQt> FindRunningPcmanfmQt(SessionBus& bus, const std::string& configHome)
{
    const std::optional<unsigned> process = bus.OwnerProcess(kPcmanfmQtName);
    if (!process) {
        return std::nullopt;
    }
    std::vector<std::string> commandLine = CommandLineOf(*process);
    if (commandLine.empty()) {
        return std::nullopt;
    }
    const std::string profile = ProfileOf(commandLine);
    // E.g. "pcmanfm-qt --desktop --profile=lxqt" with configHome "/h/.config" gives
    // "/h/.config/pcmanfm-qt/lxqt/settings.conf".
    return RunningPcmanfmQt{
        std::move(commandLine),
        (fs::path(configHome) / "pcmanfm-qt" / profile / "settings.conf").string()};
}

bool KeepsPictureMode(const std::string& settingsFile)
{
    const std::optional<std::string> mode = DesktopValue(Lines(settingsFile), "WallpaperMode");
    return mode && (*mode == "tile" || *mode == "stretch" || *mode == "fit" || *mode == "center" ||
                    *mode == "zoom");
}

bool SaveTiledPicture(const std::string& settingsFile, const std::string& picturePath)
{
    const std::vector<std::string> lines = Lines(settingsFile);
    std::vector<std::string> saved;
    bool inDesktop = false;
    bool written = false;
    auto writeKeys = [&saved, &written, &picturePath] {
        saved.push_back("Wallpaper=" + picturePath);
        saved.push_back("WallpaperMode=tile");
        written = true;
    };
    for (const std::string& line : lines) {
        if (IsGroup(line)) {
            inDesktop = Trimmed(line) == "[Desktop]";
            saved.push_back(line);
            // Both keys go right after the first [Desktop] header. Old Wallpaper= and
            // WallpaperMode= lines of every [Desktop] group are dropped, so each key appears once.
            if (inDesktop && !written) {
                writeKeys();
            }
            continue;
        }
        if (inDesktop &&
            (line.rfind("Wallpaper=", 0) == 0 || line.rfind("WallpaperMode=", 0) == 0)) {
            continue;
        }
        saved.push_back(line);
    }
    // With no [Desktop] group, the group and both keys are appended at the end.
    if (!written) {
        saved.push_back("[Desktop]");
        writeKeys();
    }
    std::error_code error;
    // A failure here is not reported on its own; it shows up when the temporary file cannot be
    // written.
    fs::create_directories(fs::path(settingsFile).parent_path(), error);
    // The process id keeps two running copies from sharing a temporary name. The rename replaces
    // the settings file in one step, so a reader sees either the old file or the whole new one.
    const std::string temporary = settingsFile + ".new." + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& line : saved) {
            out << line << '\n';
        }
        out.flush();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, settingsFile, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}
