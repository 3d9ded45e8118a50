/*
 * Hands each update over under a new name "wallpaper-<n><ext>" in a "wallpaper" folder beside the
 * picture, where n is one past the highest counter found there. The new name is a hard link to the
 * picture, or else a copy of it. After that, each counted file but the newest existing one is
 * removed unless stillNamed reports that a desktop still names it.
 */
#include "backends/linux/WallpaperFiles.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "wallpaper-";

// The counter of a file named "wallpaper-<n><extension>", or -1.
long long CounterOf(const std::string& name, const std::string& extension)
{
    // Requiring more than prefix plus extension refuses "wallpaper-.bmp", which has no digits.
    if (name.size() <= kPrefix.size() + extension.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return -1;
    }
    const std::string digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - extension.size());
    // At most 15 digits keep stoll inside long long; "wallpaper-07.bmp" gives 7.
    if (digits.size() > 15 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoll(digits);
}

std::vector<long long> ExistingCounters(const fs::path& folder, const std::string& extension)
{
    std::vector<long long> counters;
    std::error_code error;
    // A folder that cannot be listed gives no counters.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const long long counter = CounterOf(entry.path().filename().string(), extension);
        if (counter >= 0) {
            counters.push_back(counter);
        }
    }
    // Sorted so back() is the newest and every earlier entry is older than the previous file.
    std::sort(counters.begin(), counters.end());
    return counters;
}

fs::path NameFor(const fs::path& folder, long long counter, const std::string& extension)
{
    return folder / (kPrefix + std::to_string(counter) + extension);
}

}  // namespace

std::optional<std::string> FreshWallpaperFile(const std::string& picturePath,
                                              const StillNamed& stillNamed)
{
    std::error_code error;
    const fs::path picture = fs::absolute(picturePath, error);
    if (error || !fs::is_regular_file(picture, error)) {
        return std::nullopt;
    }
    const fs::path folder = picture.parent_path() / "wallpaper";
    const std::string extension = picture.extension().string();
    fs::create_directories(folder, error);
    if (error) {
        return std::nullopt;
    }
    const std::vector<long long> counters = ExistingCounters(folder, extension);
    // Counters 3, 4 and 9 give "wallpaper-10.bmp" for a ".bmp" picture.
    const long long next = counters.empty() ? 1 : counters.back() + 1;
    const fs::path fresh = NameFor(folder, next, extension);
    fs::create_hard_link(picture, fresh, error);
    if (error) {
        fs::copy_file(picture, fresh, fs::copy_options::overwrite_existing, error);
        if (error) {
            return std::nullopt;
        }
    }
    // Everything older than the previous file goes, unless a desktop would still show it.
    for (std::size_t i = 0; i + 1 < counters.size(); ++i) {
        const fs::path old = NameFor(folder, counters[i], extension);
        if (!stillNamed(old.string())) {
            fs::remove(old, error);
        }
    }
    return fresh.string();
}
