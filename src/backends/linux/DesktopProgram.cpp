#include "backends/linux/DesktopProgram.h"

#include <unistd.h>

namespace {

// pgrep's status when no process matched.
constexpr int kPgrepNoMatch = 1;

bool BusNameHasOwner(CommandRunner& runner, const std::string& name)
{
    // Prints "   boolean true" when the name has an owner.
    const CommandResult result =
        runner.Run({"dbus-send", "--session", "--dest=org.freedesktop.DBus", "--type=method_call",
                    "--print-reply=literal", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus.NameHasOwner", "string:" + name});
    return result.Succeeded() && result.output.find("true") != std::string::npos;
}

bool UserProcessRuns(CommandRunner& runner, const std::string& pattern)
{
    const CommandResult result =
        runner.Run({"pgrep", "-u", std::to_string(getuid()), "-f", pattern});
    return !(result.started && result.exitStatus == kPgrepNoMatch);
}

}  // namespace

bool IsRunning(CommandRunner& runner, const DesktopProgram& program)
{
    return program.busName.empty() ? UserProcessRuns(runner, program.commandPattern)
                                   : BusNameHasOwner(runner, program.busName);
}
