#include "backends/linux/LinuxDesktop.h"

#include <filesystem>

LinuxDesktop::LinuxDesktop(const std::string& program, const std::string& programFolder)
    : wallpaper_(runner_, DesktopSession::FromEnvironment()),
      associations_(runner_, program, (std::filesystem::path(programFolder) / "icons").string(),
                    XdgFolders::FromEnvironment())
{
}
