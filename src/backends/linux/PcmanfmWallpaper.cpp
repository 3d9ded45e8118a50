#include "backends/linux/PcmanfmWallpaper.h"

#include <utility>

PcmanfmWallpaper::PcmanfmWallpaper(CommandRunner& runner, std::string program)
    : runner_(runner), program_(std::move(program))
{
}

WallpaperStatus PcmanfmWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    // The "=" forms keep the path one option value whatever it starts with.
    const CommandResult result =
        runner_.Run({program_, "--set-wallpaper=" + picturePath, "--wallpaper-mode=tile"});
    return result.Succeeded() ? WallpaperStatus::Set : WallpaperStatus::Failed;
}
