#pragma once
// The sway compositor's background: "swaymsg output * bg FILE tile". sway splits the joined
// command into words and expands the file name as a shell word, so a path with a blank, quote or
// '$' is handed over as a link of a plain name in the user's private runtime folder.
#include <string>

#include "platform/CommandRunner.h"
#include "platform/WallpaperService.h"

class SwayWallpaper : public WallpaperService {
public:
    SwayWallpaper(CommandRunner& runner, std::string runtimeFolder);

    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override { return std::nullopt; }
    std::string FailureReason() const override { return reason_; }

private:
    // `picturePath` itself when it is plain, else a plain-named link to it; nothing on failure.
    std::optional<std::string> PlainPathTo(const std::string& picturePath);

    CommandRunner& runner_;
    std::string runtimeFolder_;
    std::string reason_;
};
