/*
 * Option helpers shared by the commands. NumberOption turns a range-checked option into a value or
 * a reported usage error, and SeedOption and UpdateTime build on it for seeded runs.
 * UseProgramFolder fixes the program folder and moves the current directory there. InputFileExists
 * reports why an input path cannot be read as a file.
 */
#include "CommandSupport.h"

#include <filesystem>
#include <system_error>

#include "CliPlatform.h"
#include "backends/linux/UserProgramFolder.h"
#include "platform/SystemClock.h"
#include "settings/ProcessValues.h"
#include "settings/ProgramFolder.h"

std::optional<std::int64_t> NumberOption(const Invocation& call, const std::string& option,
                                         std::int64_t low, std::int64_t high, std::int64_t fallback,
                                         int* exitCode)
{
    const auto text = call.args.Value(option);
    if (!text) {
        // The fallback is returned without the range check.
        return fallback;
    }
    const auto value = ParseInteger(*text, low, high);
    if (!value) {
        *exitCode =
            call.Usage("option '" + option + "' needs a whole number from " + std::to_string(low) +
                       " to " + std::to_string(high) + ", not '" + *text + "'");
    }
    return value;
}

std::optional<std::int64_t> SeedOption(const Invocation& call, int* exitCode)
{
    const std::int64_t now = call.platform.NowSeconds();
    // The clock is read even when --seed is given; with a pinned clock the default seed is the
    // pinned time.
    return NumberOption(call, "--seed", 0, UINT32_MAX, now, exitCode);
}

std::optional<LocalTime> UpdateTime(const Invocation& call, std::int64_t seed, std::int64_t tick,
                                    std::int32_t interval)
{
    if (!call.args.Has("--seed")) {
        return std::nullopt;
    }
    constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
    // Each tick advances by the interval in minutes, or by a day when the interval is 0 or less:
    // seed 1000, tick 3 and interval 10 give 1000 + 3 × 600 = 2800 seconds.
    const std::int64_t step = interval > 0 ? std::int64_t{interval} * 60 : kDaySeconds;
    return UtcCalendar(seed + tick * step);
}

bool UseProgramFolder(const Invocation& call)
{
    const auto given = call.args.Value("--program-folder");
    if (!given) {
        // A copy in the build folder is portable: the executable's folder is the program folder.
        // An installed copy shares the user's own folder with the desktop program.
        FindProgramFolder();
        const std::string folder =
            UserProgramFolder(ProgramFolder(), XdgFolders::FromEnvironment());
        SetProgramFolder(folder);
        std::error_code ignored;
        std::filesystem::current_path(folder, ignored);
        return true;
    }
    const std::string folder = AbsolutePath(*given);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        ReportError(folder, "the program folder does not exist");
        return false;
    }
    // The stored folder always ends in '/', so "/opt/sv" becomes "/opt/sv/".
    SetProgramFolder(folder.back() == '/' ? folder : folder + '/');
    std::filesystem::current_path(folder, error);
    return true;
}

bool InputFileExists(const std::string& path)
{
    std::error_code error;
    // A missing file shows up here as an error, and its message is reported; a directory passes
    // this step and is refused below.
    const auto status = std::filesystem::status(path, error);
    if (error) {
        ReportError(path, error.message());
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        ReportError(path, "not a regular file");
        return false;
    }
    return true;
}
