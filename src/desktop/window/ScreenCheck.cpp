/*
 * Decides, before any window is made, whether a screen can be reached. The platform argument,
 * QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY are gathered first; the check then returns a
 * message only when none of them points to a usable display. The caller passes in the test that
 * opens an X display.
 */
#include "desktop/window/ScreenCheck.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, the same as one set to nothing.
    return value == nullptr ? std::string() : std::string(value);
}

const char* const kUseTheTool = "ウインドウなしで樹を育てるには sylvoseer-cli を使ってください。";

}  // namespace

ScreenEnvironment CurrentScreenEnvironment(const std::vector<std::string>& arguments)
{
    ScreenEnvironment environment;
    // The loop stops before the last argument, so a trailing "-platform" without a value is
    // ignored; a later pair overrides an earlier one.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-platform" || arguments[i] == "--platform") {
            environment.platformArgument = arguments[i + 1];
        }
    }
    environment.platformVariable = Variable("QT_QPA_PLATFORM");
    environment.display = Variable("DISPLAY");
    environment.waylandDisplay = Variable("WAYLAND_DISPLAY");
    return environment;
}

std::optional<std::string> MissingScreenMessage(
    const ScreenEnvironment& environment,
    const std::function<bool(const std::string&)>& xDisplayOpens)
{
    // An explicit platform or a Wayland display is accepted without being tried.
    if (!environment.platformArgument.empty() || !environment.platformVariable.empty() ||
        !environment.waylandDisplay.empty()) {
        return std::nullopt;
    }
    if (environment.display.empty()) {
        return std::string(
                   "ウインドウを表示する画面がありません"
                   "（DISPLAY も WAYLAND_DISPLAY も設定されていません）。\n") +
               kUseTheTool;
    }
    // DISPLAY is tried only here, after all the other cases have been ruled out.
    if (!xDisplayOpens(environment.display)) {
        return "画面 " + environment.display + " に接続できません。\n" + kUseTheTool;
    }
    return std::nullopt;
}
