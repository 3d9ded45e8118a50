#pragma once
// The reason a desktop tool failed, put for the user's message: its own words (its error output,
// the last lines only) where it gave any, else what is known about how it ended.
#include <string>
#include <vector>

#include "platform/CommandRunner.h"

// "" when `result` succeeded.
std::string ToolFailureReason(const std::vector<std::string>& argv, const CommandResult& result);
