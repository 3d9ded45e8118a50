// sylvoseer-cli: grows trees, ticks canvases, exports and converts pictures, inspects files and
// sets the wallpaper without the desktop window. Exit status: 0 done, 1 a reported failure, 2 a
// usage error.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "CliPlatform.h"
#include "Command.h"
#include "ExitCode.h"
#include "backends/headless/NoDesktop.h"
#include "language/ShownText.h"

namespace {

// The help lists commands in this order and FindCommand searches it in this order; the array size
// must equal the number of entries.
const std::array<const Command*, 10> kCommands = {
    &kNewTreeCommand,     &kTickCommand,      &kExportCommand,  &kWallpaperCommand,
    &kDefaultTreeCommand, &kInfoCommand,      &kConvertCommand, &kNewCanvasCommand,
    &kPlantCommand,       &kTimelapseCommand,
};

// Each text is shown in the language of the locale; the command names stay as they are typed.
void PrintToolHelp(std::FILE* out)
{
    std::fputs(ShownText("Usage: sylvoseer-cli COMMAND [OPTIONS] [FILES]\n"
                         "Grows trees on canvases, exports and inspects the program's files, "
                         "without a window.\n"
                         "\n"
                         "Commands:\n")
                   .c_str(),
               out);
    for (const Command* command : kCommands) {
        // Names are padded to 13 columns so the summaries line up.
        std::fprintf(out, "  %-13s %s\n", command->name, ShownText(command->summary).c_str());
    }
    std::fputs(ShownText("\n"
                         "'sylvoseer-cli COMMAND --help' describes a command. Exit status: 0 "
                         "success, 1 a failure\n"
                         "the program reported (nothing is written then), 2 a usage error.\n")
                   .c_str(),
               out);
}

// Exact, case-sensitive match on the command name; null when nothing matches.
const Command* FindCommand(const std::string& name)
{
    for (const Command* command : kCommands) {
        if (name == command->name) {
            return command;
        }
    }
    return nullptr;
}

}  // namespace

// Prints the problem and a pointer to the command's help on stderr, and returns kExitUsage so
// callers can return it directly.
int Invocation::Usage(const std::string& problem) const
{
    const std::string name = command.name;
    std::fprintf(stderr, "sylvoseer-cli %s: %s\n%s\n", command.name, ShownText(problem).c_str(),
                 ShownText("Try 'sylvoseer-cli " + name + " --help'.").c_str());
    return kExitUsage;
}

int main(int argc, char** argv)
{
    // Chosen before any text is shown, since ShownText translates by the locale.
    UseLocaleLanguage();
    const std::vector<std::string> words(argv + 1, argv + argc);
    // --version is recognised only as the sole word.
    if (words.size() == 1 && words[0] == "--version") {
        std::printf("sylvoseer-cli %s\n", SYLVOSEER_VERSION);
        return kExitOk;
    }
    // No words at all: help goes to stderr and the exit is a usage error, unlike an explicit help
    // request.
    if (words.empty()) {
        PrintToolHelp(stderr);
        return kExitUsage;
    }
    // Help words are recognised only in the first position.
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintToolHelp(stdout);
        return kExitOk;
    }
    const Command* command = FindCommand(words[0]);
    if (command == nullptr) {
        ReportError("", "unknown command '" + words[0] + "'");
        std::fprintf(stderr, "%s\n", ShownText("Try 'sylvoseer-cli --help'.").c_str());
        return kExitUsage;
    }

    // Every command accepts --help, added to a copy of its options.
    std::vector<OptionSpec> options = command->options;
    options.push_back({"--help", false});
    CliArguments args;
    std::string problem;
    CliPlatform platform;
    // Built before parsing so that Usage can report a parse problem under the command's name.
    const Invocation call{*command, args, platform};
    // The words after the command name.
    if (!args.Parse(std::span(words).subspan(1), options, problem)) {
        return call.Usage(problem);
    }
    if (args.Has("--help")) {
        std::fputs(ShownText(command->help).c_str(), stdout);
        return kExitOk;
    }

    // The headless services are installed just before the command runs; a command may install
    // others, as the wallpaper command does.
    NoDesktop noDesktop;
    platform.Install(noDesktop.Services());
    return command->run(call);
}
