/*
 * Plain file-level globals behind getters and setters; the settings record starts out holding
 * MInitInfo's member defaults.
 */
#include "settings/ProcessValues.h"

namespace {
std::string gProgramFolder;
MInitInfo gInitInfo;
bool gLayeredWindows = false;
}  // namespace

const std::string& ProgramFolder()
{
    return gProgramFolder;
}

void SetProgramFolder(const std::string& folder)
{
    gProgramFolder = folder;
}

MInitInfo& InitInfo()
{
    return gInitInfo;
}

bool LayeredWindowsAvailable()
{
    return gLayeredWindows;
}

void SetLayeredWindowsAvailable(bool available)
{
    gLayeredWindows = available;
}
