/*
 * Splits a filter's patterns into extensions and decides a save name from them: the last component
 * of the typed path is compared, case ignored, with each extension in filter order.
 */
#include "platform/SaveFileName.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameLetters(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The unsigned char cast keeps bytes above 0x7F out of tolower's negative range;
               // case folding follows the current C locale.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The part after the last '/'.
std::string FileNamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<std::string> FilterExtensions(const FileFilter& filter)
{
    std::vector<std::string> extensions;
    std::size_t start = 0;
    // The <= lets the piece after the final ';' be read; an empty pattern string yields one empty
    // piece, which is skipped, giving no extensions.
    while (start <= filter.patterns.size()) {
        const std::size_t end = std::min(filter.patterns.find(';', start), filter.patterns.size());
        const std::string pattern = filter.patterns.substr(start, end - start);
        if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0) {
            extensions.push_back(pattern.substr(2));
        }
        start = end + 1;
    }
    return extensions;
}

std::string CompleteSaveName(const std::string& typed, const FileFilter& filter)
{
    const std::string name = FileNamePart(typed);
    const std::vector<std::string> extensions = FilterExtensions(filter);
    if (name.find_first_not_of('.') == std::string::npos) {  // nothing, ".", ".."
        return {};
    }
    for (const std::string& extension : extensions) {
        // A name that is only a dot and the extension, such as ".KI" under "*.ki", is refused.
        if (SameLetters(name, "." + extension)) {
            return {};
        }
        if (name.size() > extension.size() + 1 &&
            SameLetters(name.substr(name.size() - extension.size() - 1), "." + extension)) {
            return typed;
        }
    }
    // Example under "*.qob;*.QOB": "dir/notes" becomes "dir/notes.qob", "notes.QOB" stays,
    // "notes.txt" becomes "notes.txt.qob".
    return extensions.empty() ? typed : typed + "." + extensions.front();
}
