#pragma once
// What a setter asked of the desktop, without the reading of saved settings that comes before an
// older wallpaper file is removed.
#include <string>
#include <vector>

inline std::vector<std::vector<std::string>> Requests(
    const std::vector<std::vector<std::string>>& runs)
{
    std::vector<std::vector<std::string>> requests;
    for (const std::vector<std::string>& run : runs) {
        if (!(run.size() > 1 && run[0] == "gsettings" && run[1] == "get")) {
            requests.push_back(run);
        }
    }
    return requests;
}
