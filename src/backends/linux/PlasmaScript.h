#pragma once
// A script for plasmashell's scripting interface, run over the session bus with dbus-send; what
// the script prints is the command's output.
#include <string>
#include <vector>

std::vector<std::string> PlasmaScriptCommand(const std::string& script);
