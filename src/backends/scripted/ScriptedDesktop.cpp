/*
 * Implements the scripted command runner, wallpaper and associations. Each call is first appended
 * to a public record that tests read afterwards. It then answers from values the test set
 * beforehand.
 */
#include "backends/scripted/ScriptedDesktop.h"

#include <algorithm>

CommandResult ScriptedCommandRunner::Run(const std::vector<std::string>& argv)
{
    // The run is recorded before any checks, so empty argument lists and runs of missing programs
    // also appear in runs.
    runs.push_back(argv);
    if (argv.empty() || missingPrograms.count(argv[0]) != 0) {
        // A default CommandResult stands for a program that did not start.
        return {};
    }
    // Prefixes are tried in the order Answer added them. An empty prefix matches every run, so it
    // shadows any prefix added after it.
    for (const auto& [prefix, result] : answers_) {
        if (prefix.size() <= argv.size() &&
            std::equal(prefix.begin(), prefix.end(), argv.begin())) {
            return result;
        }
    }
    return {true, 0, "", ""};
}

bool ScriptedCommandRunner::Exists(const std::string& program)
{
    return missingPrograms.count(program) == 0;
}

void ScriptedCommandRunner::Answer(std::vector<std::string> prefix, CommandResult result)
{
    answers_.emplace_back(std::move(prefix), std::move(result));
}

WallpaperStatus ScriptedWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    setPaths.push_back(picturePath);
    // The hook runs after the path is recorded, so a test inside it already sees this call in
    // setPaths.
    if (whileSetting) {
        whileSetting();
    }
    return status;
}

AssociationStep ScriptedAssociations::Associate(DocumentKind kind)
{
    associated.push_back(kind);
    return associateAnswer;
}

RemovalResult ScriptedAssociations::Unassociate(DocumentKind kind)
{
    unassociated.push_back(kind);
    return unassociateAnswer;
}
