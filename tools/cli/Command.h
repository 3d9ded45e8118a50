#pragma once
// One sylvoseer-cli command: its name, its help, the options it accepts and the function that
// runs it once the command line has been parsed. Every command accepts --help.
#include <string>
#include <vector>

#include "CliArguments.h"

class CliPlatform;
struct Command;

// What a command's function is given.
struct Invocation {
    const Command& command;
    const CliArguments& args;
    CliPlatform& platform;

    // Reports a usage error of this command on standard error; returns kExitUsage.
    int Usage(const std::string& problem) const;
};

struct Command {
    const char* name;
    const char* summary;  // one line in the tool's help
    const char* help;     // the command's own --help text
    std::vector<OptionSpec> options;
    int (*run)(const Invocation& call);
};

extern const Command kDefaultTreeCommand;
extern const Command kNewTreeCommand;
extern const Command kTickCommand;
extern const Command kExportCommand;
extern const Command kInfoCommand;
extern const Command kConvertCommand;
extern const Command kWallpaperCommand;
extern const Command kNewCanvasCommand;
extern const Command kPlantCommand;
extern const Command kTimelapseCommand;
