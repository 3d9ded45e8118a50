/*
 * Keeps copies of a canvas file in the program folder's gardens folder and trims them to the
 * newest kKeptGardenCount. KeepGarden makes the folder, picks an unused name from the local time
 * with FreeName, and copies the file through CopyCanvasFile. It then lists the kept gardens, which
 * KeptGardens filters with IsKeptGarden and sorts oldest first with Older, and removes from the
 * front. Only regular ".qob" files with a dated stem are ever counted or removed.
 */
#include "garden/KeptGardens.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "canvas/CanvasFile.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "garden-";
constexpr const char* kExtension = ".qob";

// "garden-2026-01-04-153000": the date and time sort as the names do.
std::string DatedStem(const LocalTime& now)
{
    char stem[40];
    // Each field is reduced modulo its printed width, so the stem is always 24 characters (7 for
    // the prefix, 17 for the digits and dashes), and text order matches time order.
    std::snprintf(stem, sizeof stem, "%s%04u-%02u-%02u-%02u%02u%02u", kPrefix, now.year % 10000u,
                  now.month % 100u, now.day % 100u, now.hour % 100u, now.minute % 100u,
                  now.second % 100u);
    return stem;
}

// A name no file of the folder has: the dated stem, then "-2", "-3"... within the same second.
fs::path FreeName(const fs::path& folder, const std::string& stem)
{
    std::error_code error;
    fs::path path = folder / (stem + kExtension);
    for (int n = 2; fs::exists(path, error); ++n) {
        path = folder / (stem + "-" + std::to_string(n) + kExtension);
    }
    return path;
}

// Whether the stem is a dated one, with or without its "-n": "garden-dddd-dd-dd-dddddd".
bool IsDatedStem(const std::string& stem)
{
    const std::string pattern = "garden-0000-00-00-000000";
    // A longer stem must continue with '-' right after those 24 characters, so a "-2" suffix
    // passes; the characters after that dash are not checked.
    if (stem.size() < pattern.size() ||
        (stem.size() > pattern.size() && stem[pattern.size()] != '-')) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(stem[i])) != 0;
        if (pattern[i] == '0' ? !digit : stem[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

bool IsKeptGarden(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == kExtension &&
           IsDatedStem(entry.path().stem().string());
}

// Oldest first: by the dated stem, a "-n" of the same second after the plain one, in order.
bool Older(const std::string& a, const std::string& b)
{
    const std::string stemA = fs::path(a).stem().string();
    const std::string stemB = fs::path(b).stem().string();
    // The stem length from a default time is the same 24 as any other, since the width is fixed.
    const std::size_t dated = DatedStem(LocalTime{}).size();
    if (stemA.compare(0, dated, stemB, 0, dated) != 0) {
        return stemA.compare(0, dated, stemB, 0, dated) < 0;
    }
    const auto sequence = [dated](const std::string& stem) {
        // A stem of 24 or 25 characters counts as sequence 1, so the plain name sorts before "-2";
        // for "-3", atoi reads 3.
        return stem.size() <= dated + 1 ? 1 : std::atoi(stem.c_str() + dated + 1);
    };
    return sequence(stemA) < sequence(stemB);
}

}  // namespace

std::string KeptGardensFolder(const std::string& programFolder)
{
    return (fs::path(programFolder) / kKeptGardensFolder).string();
}

std::vector<std::string> KeptGardens(const std::string& programFolder)
{
    std::vector<std::string> kept;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(KeptGardensFolder(programFolder)), error)) {
        if (IsKeptGarden(entry)) {
            kept.push_back(entry.path().string());
        }
    }
    std::sort(kept.begin(), kept.end(), Older);
    return kept;
}

std::string KeepGarden(CommandTarget* window, const std::string& canvasFile,
                       const std::string& programFolder, const LocalTime& now)
{
    const fs::path folder = fs::path(KeptGardensFolder(programFolder));
    std::error_code error;
    // A folder that cannot be made is not reported here; the copy into it then fails and shows the
    // message.
    fs::create_directories(folder, error);
    const std::string copy = FreeName(folder, DatedStem(now)).string();
    if (CopyCanvasFile(window, canvasFile, copy) != 0) {
        return "";
    }
    std::vector<std::string> kept = KeptGardens(programFolder);
    // With 23 kept gardens, i runs 0 to 2 and removes the three oldest, leaving 20.
    for (std::size_t i = 0; i + kKeptGardenCount < kept.size(); ++i) {
        fs::remove(kept[i], error);
    }
    return copy;
}
