/*
 * Sends a script to plasmashell's evaluateScript method and returns the one string it replies
 * with.
 */
#include "backends/linux/PlasmaScript.h"

#include <gio/gio.h>

std::optional<std::string> EvaluatePlasmaScript(SessionBus& bus, const std::string& script)
{
    const BusValue reply =
        bus.Call({"org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript"},
                 g_variant_new("(s)", script.c_str()), "(s)");
    if (!reply) {
        return std::nullopt;
    }
    const gchar* printed = nullptr;
    // "&s" borrows the string inside the reply, so it is copied before the reply is released.
    g_variant_get(reply.get(), "(&s)", &printed);
    return std::string(printed);
}
