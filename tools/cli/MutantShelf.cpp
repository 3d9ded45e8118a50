#include "MutantShelf.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace {

// File names are kept well below the usual 255-byte limit, counter and extension included.
constexpr std::size_t kLongestStem = 120;

// A tree name as a file name stem: no folder separators, control characters or leading dots, and
// not cut inside a UTF-8 character.
std::string NameStem(const std::string& treeName)
{
    std::string stem;
    for (const char c : treeName) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = c == '/' || byte < 0x20 || byte == 0x7f || (stem.empty() && c == '.');
        stem += unsafe ? '_' : c;
    }
    if (stem.size() > kLongestStem) {
        std::size_t cut = kLongestStem;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        stem.resize(cut);
    }
    return stem.empty() ? "tree" : stem;
}

}  // namespace

MutantShelf::~MutantShelf()
{
    std::error_code ignored;
    if (!staging_.empty()) {
        std::filesystem::remove_all(staging_, ignored);
    }
}

bool MutantShelf::Open(const std::string& folder)
{
    std::string pattern = (std::filesystem::path(folder) / ".sylvoseer-mutants.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return false;
    }
    folder_ = folder;
    staging_ = pattern;
    return true;
}

std::string MutantShelf::StagedPath(const std::string& parentName)
{
    const std::string path = staging_ + "/" + std::to_string(staged_.size() + 1) + ".ki";
    staged_.push_back({path, NameStem(parentName)});
    return path;
}

void MutantShelf::Discard()
{
    std::error_code ignored;
    for (const Staged& staged : staged_) {
        std::filesystem::remove(staged.path, ignored);
    }
    staged_.clear();
}

bool MutantShelf::Commit(std::vector<std::string>& saved)
{
    std::error_code error;
    for (const Staged& staged : staged_) {
        if (!std::filesystem::exists(staged.path, error)) {
            continue;  // offered but not written (the save failed and was reported)
        }
        // A hard link is made only when the name is free, so no file is ever replaced.
        for (int n = 1;; ++n) {
            const auto target = std::filesystem::path(folder_) /
                                (staged.stem + "-mutant-" + std::to_string(n) + ".ki");
            std::filesystem::create_hard_link(staged.path, target, error);
            if (!error) {
                saved.push_back(target.string());
                break;
            }
            if (error != std::errc::file_exists) {
                return false;
            }
        }
    }
    return true;
}
