#pragma once
// The real command runner: posix_spawnp with the argument list as given (no shell), standard
// input from /dev/null, standard output and standard error captured. A program that has
// not ended within the time limit is killed and counts as failed: desktop tools are called from
// the user-interface thread, which must not hang on a tool waiting for a service that never
// answers. A background process the program leaves behind may keep its output open; the run
// ends when the program itself ends.
#include <chrono>

#include "platform/CommandRunner.h"

class SpawnCommandRunner : public CommandRunner {
public:
    explicit SpawnCommandRunner(std::chrono::milliseconds limit = std::chrono::seconds(30))
        : limit_(limit)
    {
    }

    CommandResult Run(const std::vector<std::string>& argv) override;
    bool Exists(const std::string& program) override;

private:
    std::chrono::milliseconds limit_;
};
