#pragma once
// Pieces several commands share: the stand-in main window, the seed and program-folder options,
// and the check that an input file is there before a reader is run on it.
#include <cstdint>
#include <optional>
#include <string>

#include "Command.h"
#include "platform/Clock.h"
#include "platform/CommandTarget.h"

// Stands in for the main window: the commands the canvas and the growth tick send it (compose
// the wallpaper, grow on schedule) are not wanted here; the tool composes and writes itself.
class QuietWindow : public CommandTarget {
public:
    void HandleCommand(int) override {}
};

// The value of --seed (0 .. 4294967295), or the current time in seconds without it; nothing after
// a usage error has been reported (then *exitCode is set).
std::optional<std::int64_t> SeedOption(const Invocation& call, int* exitCode);

// The time of growth update `tick` (from 0) of a run: with --seed N, N + tick intervals (a day
// for a daily canvas, interval 0 or less) as a UTC calendar time, so that a seeded run passes
// its days of growth as the program's schedule would; nothing without --seed (the clock's).
std::optional<LocalTime> UpdateTime(const Invocation& call, std::int64_t seed, std::int64_t tick,
                                    std::int32_t interval);

// Makes --program-folder (or, without it, the folder the desktop program would use: the
// executable's folder, or the user's own folder for an installed copy) the program folder and the
// current directory. False after reporting a folder that does not exist.
bool UseProgramFolder(const Invocation& call);

// True when `path` names a regular file; otherwise reports why not (naming it) and returns false.
bool InputFileExists(const std::string& path);

// A whole number option within [low, high], or `fallback` when the option is absent; nothing after
// a usage error has been reported (then *exitCode is set).
std::optional<std::int64_t> NumberOption(const Invocation& call, const std::string& option,
                                         std::int64_t low, std::int64_t high, std::int64_t fallback,
                                         int* exitCode);
