#pragma once
// The real command runner: posix_spawnp with the argument list as given (no shell), standard
// input from /dev/null, standard output captured, standard error inherited.
#include "platform/CommandRunner.h"

class SpawnCommandRunner : public CommandRunner {
public:
    CommandResult Run(const std::vector<std::string>& argv) override;
    bool Exists(const std::string& program) override;
};
