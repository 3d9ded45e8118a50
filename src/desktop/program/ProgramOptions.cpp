/*
 * Scans the window program's arguments once, left to right, before Qt exists. Arguments without a
 * leading dash are passed over. Each option is checked first against help and version, which print
 * to `out` and stop with status 0, then against Qt's option names; anything else stops the scan
 * with a refusal on `err` and status 2. So the first decisive option wins: "--bogus --help" is
 * refused, while "--help --bogus" prints help.
 */
#include "desktop/program/ProgramOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "language/ShownText.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

const char* const kUsage = "使い方: sylvoseer [オプション] [ファイル]";

// Qt's own command-line options, without their dashes: those that take a value, then the others.
constexpr std::array<std::string_view, 13> kQtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display", "geometry",
    "style",           "stylesheet",         "session",
};
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsOption(const std::string& argument)
{
    // A lone "-" has size 1, so it counts as a file argument and not as an option.
    return argument.size() > 1 && argument[0] == '-';
}

// The option's name without its dashes and without an "=value".
std::string_view OptionName(const std::string& argument)
{
    std::string_view name(argument);
    // Example: "--display=:0" and "-display" both give "display", so the number of dashes does not
    // matter for Qt's names.
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    return name.substr(0, name.find('='));
}

void PrintHelp(std::FILE* out)
{
    std::fprintf(out, "%s\n", ShownText(kUsage).c_str());
    std::fputs(ShownText("樹の育つキャンバスを表示し、デスクトップの壁紙として育て続けます。\n"
                         "ファイルには樹のファイル（.ki）かキャンバスのファイル（.qob）を"
                         "指定できます。\n"
                         "ウインドウなしで樹を育てるには sylvoseer-cli を使ってください。\n"
                         "\n"
                         "  --help     この説明を表示して終了します。\n"
                         "  --version  バージョンを表示して終了します。\n"
                         "Qt のオプション（-platform、-display など）も使えます。\n")
                   .c_str(),
               out);
}

int RefuseOption(const std::string& argument, std::FILE* err)
{
    std::fprintf(
        err, "sylvoseer: %s\n%s\n%s\n", ShownText(argument + " は知らないオプションです。").c_str(),
        ShownText(kUsage).c_str(), ShownText("詳しくは sylvoseer --help を見てください。").c_str());
    return kExitUsage;
}

}  // namespace

std::optional<int> AnswerProgramOptions(std::span<const std::string> arguments, std::FILE* out,
                                        std::FILE* err)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!IsOption(argument)) {
            continue;
        }
        const std::string_view name = OptionName(argument);
        // These compare the whole argument, so "-help" or "--version=x" are not taken as help or
        // version and end up refused below.
        if (argument == "--help" || argument == "-h") {
            PrintHelp(out);
            return kExitOk;
        }
        if (argument == "--version") {
            std::fprintf(out, "sylvoseer %s\n", SYLVOSEER_VERSION);
            return kExitOk;
        }
        if (Holds(kQtOptionsWithValue, name)) {
            // Example: for "-display :0" this extra step plus the loop's ++i skips ":0", whatever
            // it looks like; for "-display=:0" nothing extra is skipped.
            i += argument.find('=') == std::string::npos ? 1 : 0;  // the value follows
        } else if (!Holds(kQtFlags, name)) {
            return RefuseOption(argument, err);
        }
    }
    return std::nullopt;
}
