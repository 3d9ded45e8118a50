#pragma once
// What the packaging tests share: running the packaging tools (argument lists; a shell only to
// fold standard error into the captured output), and the commands and options that
// sylvoseer-cli's own help lists, which its manual page and its completion must cover (the
// help read in English, whose headings these look for).
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/linux/SpawnCommandRunner.h"
#include "cli/CliRun.h"

// Runs `argv`; the output holds what it wrote to standard output and standard error.
inline CommandResult RunWithErrors(const std::vector<std::string>& argv)
{
    std::vector<std::string> words = {"sh", "-c", "exec \"$@\" 2>&1", "sh"};
    words.insert(words.end(), argv.begin(), argv.end());
    return SpawnCommandRunner(std::chrono::minutes(5)).Run(words);
}

inline bool HasTool(const std::string& program)
{
    return SpawnCommandRunner().Exists(program);
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The commands the tool's help lists under "Commands:", in its order.
inline std::vector<std::string> CliCommands(const std::filesystem::path& workDir)
{
    std::vector<std::string> commands;
    bool listing = false;
    for (const std::string& line : Lines(RunCli({"--help"}, workDir, "en_US.UTF-8").out)) {
        if (line == "Commands:") {
            listing = true;
        } else if (listing && line.rfind("  ", 0) == 0) {
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
        } else if (listing) {
            break;
        }
    }
    return commands;
}

// The options a command's usage lines name (the "Usage:" line and the indented lines that
// continue it), with --help, which every command takes.
inline std::set<std::string> CliOptions(const std::string& command,
                                        const std::filesystem::path& workDir)
{
    std::set<std::string> options = {"--help"};
    std::string usage;
    for (const std::string& line : Lines(RunCli({command, "--help"}, workDir, "en_US.UTF-8").out)) {
        if (line.rfind("Usage:", 0) != 0 && (usage.empty() || line.rfind(' ', 0) != 0)) {
            if (!usage.empty()) {
                break;
            }
            continue;
        }
        usage += line + ' ';
    }
    for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at)) {
        const std::size_t end = usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        options.insert(usage.substr(at, end - at));
        at = end;
    }
    return options;
}
