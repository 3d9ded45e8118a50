#pragma once
// The wallpaper of LXQt and LXDE, whose desktop is drawn by the file manager (pcmanfm-qt or
// pcmanfm): its --set-wallpaper with the tile mode. Neither tells which picture it shows.
#include <string>

#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class PcmanfmWallpaper : public WallpaperService {
public:
    // `program` is "pcmanfm-qt" or "pcmanfm".
    PcmanfmWallpaper(CommandRunner& runner, std::string program);

    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override { return std::nullopt; }

private:
    CommandRunner& runner_;
    std::string program_;
};
