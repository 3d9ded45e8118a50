#pragma once
// The desktop services of a Linux session, made and owned together: the command runner, the
// wallpaper setter of the running desktop and the file associations. The executable makes one at
// start-up and installs its services with the platform; it must outlive them.
#include <string>

#include "backends/linux/LinuxAssociations.h"
#include "backends/linux/LinuxWallpaper.h"
#include "backends/linux/SpawnCommandRunner.h"
#include "platform/Platform.h"

class LinuxDesktop {
public:
    // `program`: the executable that opens documents; `programFolder`: the folder whose "icons"
    // hold the document icons.
    LinuxDesktop(const std::string& program, const std::string& programFolder);

    DesktopServices Services() { return {&wallpaper_, &associations_, &runner_}; }

private:
    SpawnCommandRunner runner_;
    LinuxWallpaper wallpaper_;
    LinuxAssociations associations_;
};
