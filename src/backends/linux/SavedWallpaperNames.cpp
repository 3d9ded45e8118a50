/*
 * Gathers the raw text of each desktop's settings files and the output of each GSettings picture
 * key. It then answers whether a wallpaper file's last folder and file name appear anywhere in
 * that text. ReadSettings fills the cache on the first Names call, so settings changed after that
 * are not seen by this object.
 */
#include "backends/linux/SavedWallpaperNames.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The GSettings keys that hold the picture, as this program sets them.
const std::vector<std::vector<std::string>> kPictureKeys = {
    {"org.gnome.desktop.background", "picture-uri"},
    {"org.gnome.desktop.background", "picture-uri-dark"},
    {"org.cinnamon.desktop.background", "picture-uri"},
    {"org.mate.background", "picture-filename"},
};

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as empty text.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries of `folder` (none when it does not exist).
std::vector<fs::path> Entries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    // The error_code overload ends the loop instead of throwing when the folder is missing or
    // unreadable.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        entries.push_back(entry.path());
    }
    return entries;
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Whether `text` holds `tail` not followed by more of a file name ("wallpaper-3.bmp" is not in
// "wallpaper-3.bmp2").
bool HoldsName(const std::string& text, const std::string& tail)
{
    // Each occurrence is tried, so a rejected one such as "wallpaper-3.bmp2" does not hide a later
    // exact one.
    for (std::size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
        const std::size_t end = at + tail.size();
        // The leading '/' of `tail` already bounds the match on its left, so only its right end is
        // checked here.
        if (end == text.size() || !IsNameCharacter(text[end])) {
            return true;
        }
    }
    return false;
}

// The desktops' own settings files under the configuration folder `configHome`.
std::vector<fs::path> SettingsFiles(const std::string& configHome)
{
    // An empty folder would turn the paths below into relative ones, so nothing is read.
    if (configHome.empty()) {
        return {};
    }
    const fs::path home(configHome);
    std::vector<fs::path> files;
    for (const fs::path& profile : Entries(home / "pcmanfm-qt")) {
        // Each profile folder's settings.conf is read; a profile without one reads as empty text.
        files.push_back(profile / "settings.conf");
    }
    // pcmanfm keeps one file per monitor: desktop-items-0.conf, desktop-items-1.conf, ...
    for (const fs::path& profile : Entries(home / "pcmanfm")) {
        for (const fs::path& file : Entries(profile)) {
            files.push_back(file);
        }
    }
    files.push_back(home / "xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml");
    files.push_back(home / "plasma-org.kde.plasma.desktop-appletsrc");
    return files;
}

}  // namespace

SavedWallpaperNames::SavedWallpaperNames(CommandRunner& runner, std::string configHome)
    : runner_(runner), configHome_(std::move(configHome))
{
}

std::vector<std::string> SavedWallpaperNames::ReadSettings()
{
    std::vector<std::string> settings;
    for (const fs::path& file : SettingsFiles(configHome_)) {
        settings.push_back(FileText(file));
    }
    for (const std::vector<std::string>& key : kPictureKeys) {
        const CommandResult result = runner_.Run({"gsettings", "get", key[0], key[1]});
        // A key whose schema is not installed fails and is skipped.
        if (result.Succeeded()) {
            settings.push_back(result.output);
        }
    }
    return settings;
}

bool SavedWallpaperNames::Names(const std::string& path)
{
    if (!settings_) {
        settings_ = ReadSettings();
    }
    const fs::path file(path);
    // E.g. "/home/u/.cache/wallpaper/wallpaper-3.bmp" gives "/wallpaper/wallpaper-3.bmp".
    const std::string tail =
        "/" + file.parent_path().filename().string() + "/" + file.filename().string();
    for (const std::string& text : *settings_) {
        if (HoldsName(text, tail)) {
            return true;
        }
    }
    return false;
}
