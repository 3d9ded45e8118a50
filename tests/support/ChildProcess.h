#pragma once
// The processes the session tests start themselves: a display server, the program, a screenshot
// tool. Each runs with the test's environment less the display and Qt platform settings, plus
// the ones given.
#include <sys/types.h>

#include <string>
#include <vector>

// Starts `args[0]` (a path) with `args`, in `folder` when one is given. 0 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& folder = {});
// Waits up to `seconds` for the process to end; its exit status, or -1 when it still runs.
int WaitForExit(pid_t pid, int seconds);
// Ends the process if it still runs, and reaps it.
void EndProcess(pid_t pid, int signal);
// The installed program's path, or empty.
std::string FindProgram(const char* name);
