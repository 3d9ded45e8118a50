#pragma once
// Running another program: the program name (looked up on PATH) and its arguments are passed as
// a list, never through a shell, so no argument can change what runs. Tests replace the runner
// to record the lists and script the answers.
#include <string>
#include <vector>

struct CommandResult {
    bool started = false;  // false: the program could not be found or run
    int exitStatus = -1;   // the exit status when it ran to its end, else -1
    std::string output;    // everything it wrote to standard output
    std::string errors;    // what it wrote to standard error: the tool's own reason for a failure

    bool Succeeded() const { return started && exitStatus == 0; }
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // argv[0] is the program. Standard input is empty.
    virtual CommandResult Run(const std::vector<std::string>& argv) = 0;
    // Whether `program` can be found on PATH (or names an executable file when it holds a '/').
    virtual bool Exists(const std::string& program) = 0;
};
