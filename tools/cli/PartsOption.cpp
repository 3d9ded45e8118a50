/*
 * Parses the --parts option into four image-info paths and loads a tree's four part images from
 * them. PartsOption splits the text by commas. LoadTreeParts judges success by whether the
 * platform's error count grew, because the loader it calls returns no result.
 */
#include "PartsOption.h"

#include "CliPlatform.h"
#include "canvas/TreeParts.h"
#include "parts/PartLibrary.h"
#include "settings/ProcessValues.h"

std::optional<std::array<std::string, 4>> PartsOption(const Invocation& call, int* exitCode)
{
    const auto text = call.args.Value("--parts");
    if (!text) {
        return kDefaultPartInfoFiles;
    }
    std::array<std::string, 4> files;
    std::size_t start = 0;
    // Each of the first three pieces must end at a comma and the fourth must not. "a,b,c,d" gives
    // four files. "a,b,c" fails when i is 2, since no comma follows "c" and it is not last.
    // "a,b,c,d,e" fails when i is 3, since a comma follows "d".
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t comma = text->find(',', start);
        const bool last = i + 1 == files.size();
        if ((comma == std::string::npos) != last) {
            *exitCode = call.Usage("--parts needs four image-info files F,B,L,E");
            return std::nullopt;
        }
        files[i] = text->substr(start, last ? std::string::npos : comma - start);
        if (files[i].empty()) {
            *exitCode = call.Usage("--parts names an empty file");
            return std::nullopt;
        }
        start = comma + 1;
    }
    return files;
}

bool LoadTreeParts(const Invocation& call, MTree& tree, CommandTarget& window,
                   const std::array<std::string, 4>& infoFiles)
{
    call.platform.SetSubject(ProgramFolder() + "imga");
    // The subject is set to the library folder first, so messages raised while loading name it.
    // The count is taken before the load, so only errors from this load decide the result.
    const int errorsBefore = call.platform.ErrorCount();
    LoadPartsFromInfo(tree, &window, {1, 1, 1, 1}, ProgramFolder(), infoFiles);
    return call.platform.ErrorCount() == errorsBefore;
}
