#include "backends/linux/PlasmaScript.h"

std::vector<std::string> PlasmaScriptCommand(const std::string& script)
{
    return {"dbus-send",
            "--session",
            "--dest=org.kde.plasmashell",
            "--type=method_call",
            "--print-reply=literal",
            "/PlasmaShell",
            "org.kde.PlasmaShell.evaluateScript",
            "string:" + script};
}
