#pragma once
// Whether the window will have a screen to appear on. Without one, Qt's platform plugin ends the
// process with an abort and a technical message; the program says so in words beforehand and
// ends with a failure status instead.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What decides which screen Qt uses: its platform as chosen by "-platform" on the command line or
// by QT_QPA_PLATFORM, and the displays the session names.
struct ScreenEnvironment {
    std::string platformArgument;  // the value after "-platform", else empty
    std::string platformVariable;  // QT_QPA_PLATFORM
    std::string display;           // DISPLAY
    std::string waylandDisplay;    // WAYLAND_DISPLAY
};

// From the program's arguments and process environment.
ScreenEnvironment CurrentScreenEnvironment(const std::vector<std::string>& arguments);

// Nothing when the window has a screen (or a platform was chosen, which Qt then answers for);
// otherwise the message to print (the reason, then what to use instead, on two lines), written
// like every text of the program and shown through the catalogue. xDisplayOpens tells whether an
// X display of that name answers.
std::optional<std::string> MissingScreenMessage(
    const ScreenEnvironment& environment,
    const std::function<bool(const std::string&)>& xDisplayOpens);
