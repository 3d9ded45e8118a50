/*
 * Starts, waits for and ends the session tests' child processes through posix_spawn and waitpid.
 * Spawn builds the child's environment from the inherited one. It drops the display and Qt
 * variables and every name that extraEnv sets, then appends extraEnv. WaitForExit polls without
 * blocking in 100 ms steps. EndProcess uses a zero-second WaitForExit to tell whether the child
 * has already ended; if it has not, EndProcess signals it and then reaps it.
 */
#include "support/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

// The screen variables are always left out; any other variable `extraEnv` sets replaces the
// inherited one (the first of two equal names is the one a program reads).
bool LeftOut(const std::string& entry, const std::vector<std::string>& extraEnv)
{
    for (const char* name :
         {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "QT_SCALE_FACTOR="}) {
        if (entry.rfind(name, 0) == 0) {
            return true;
        }
    }
    // The name keeps its '=' ("HOME=" from "HOME=/root"), so a longer name with the same start
    // does not match. An entry with no '=' gives npos + 1 = 0, an empty prefix that every extra
    // entry matches.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& extra : extraEnv) {
        if (extra.rfind(name, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& folder)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!LeftOut(*e, extraEnv)) {
            env.emplace_back(*e);
        }
    }
    // The given entries go after the filtered inherited ones, so each name they set appears once,
    // with the given value.
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv;
    for (const std::string& a : args) {
        // posix_spawn takes non-const char pointers. The strings in args and env stay alive until
        // the call returns.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) {
        // Only the child changes to `folder` before it executes; the test's own current directory
        // is left alone.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    pid_t pid = 0;
    // args[0] is taken as a path, because posix_spawn, unlike posix_spawnp, does not search PATH.
    const int failed =
        posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed start gives 0, never a negative pid.
    return failed != 0 ? 0 : pid;
}

int WaitForExit(pid_t pid, int seconds)
{
    // The loop makes seconds * 10 + 1 checks, 100 ms apart, with no sleep after the last. With 0
    // seconds it checks once without waiting; with 2 seconds it checks 21 times over about 2 s.
    for (int i = 0; i < seconds * 10 + 1; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // A child ended by a signal reports 128.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        if (i < seconds * 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return -1;
}

void EndProcess(pid_t pid, int signal)
{
    // A child that has already ended is reaped by this one check and is not signalled.
    if (pid > 0 && WaitForExit(pid, 0) == -1) {
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
    }
}

std::string FindProgram(const char* name)
{
    // Only these three folders are tried, in this order; PATH is not read.
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        if (access((std::string(folder) + name).c_str(), X_OK) == 0) {
            return std::string(folder) + name;
        }
    }
    return {};
}
