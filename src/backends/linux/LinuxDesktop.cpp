/*
 * Builds the wallpaper setter and the file associations from the environment and from paths under
 * the program folder. runner_ is declared before both, so it is constructed before they take it by
 * reference.
 */
#include "backends/linux/LinuxDesktop.h"

#include <filesystem>

LinuxDesktop::LinuxDesktop(const std::string& program, const std::string& programFolder)
    : wallpaper_(runner_, DesktopSession::FromEnvironment(),
                 (std::filesystem::path(programFolder) / "wallpaper" / "desktop-now.bmp").string()),
      associations_(runner_, program, (std::filesystem::path(programFolder) / "icons").string(),
                    XdgFolders::FromEnvironment())
{
}
