#pragma once
// Runs the built sylvoseer-cli for the end-to-end tests: the arguments as a list (no shell), the
// exit status and everything it wrote to standard output and standard error. The tool runs
// without a desktop session, under the locale the test names (Japanese unless it says otherwise,
// so that the program's messages read as written).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

struct CliRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

inline std::string CliPath()
{
    return std::string(SYLVOSEER_BINARY_DIR) + "/bin/sylvoseer-cli";
}

inline constexpr const char* kJapaneseLocale = "ja_JP.UTF-8";

// The environment without the variables that lead to a desktop session, so that no test run
// sets a real wallpaper, whatever session the tests run in; its locale is `locale` alone.
inline std::vector<std::string> EnvironmentWithoutDesktop(const std::string& locale)
{
    std::vector<std::string> kept;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "XDG_CURRENT_DESKTOP" &&
            name != "SWAYSOCK" && name != "DBUS_SESSION_BUS_ADDRESS" && name != "LANGUAGE" &&
            name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG") {
            kept.push_back(entry);
        }
    }
    kept.push_back("LANG=" + locale);
    return kept;
}

// Runs the program at `path` with `args` in the folder `workDir`, without a desktop session, its
// output captured through files there.
inline CliRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, const std::string& locale)
{
    const std::string outPath = (workDir / "cli-stdout").string();
    const std::string errPath = (workDir / "cli-stderr").string();
    std::vector<std::string> words = {path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = EnvironmentWithoutDesktop(locale);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const std::string previous = std::filesystem::current_path().string();
    std::filesystem::current_path(workDir);
    pid_t pid = 0;
    CliRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    return run;
}

// Runs the tool with `args` in the folder `workDir`.
inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                     const std::string& locale = kJapaneseLocale)
{
    return RunProgram(CliPath(), args, workDir, locale);
}
