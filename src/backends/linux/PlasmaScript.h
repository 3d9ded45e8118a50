#pragma once
// plasmashell's scripting interface on the session bus (org.kde.PlasmaShell evaluateScript): a
// script runs inside the shell, and what it prints is the answer.
#include <optional>
#include <string>

#include "backends/linux/SessionBus.h"

// What the script printed; nothing when the shell cannot be asked or refuses the script, with the
// reason in `bus.Failure()`.
std::optional<std::string> EvaluatePlasmaScript(SessionBus& bus, const std::string& script);
