/*
 * Gives sway a path it takes as one word: the picture's own path when plain, else the link
 * "sylvoseer/wallpaper" in the runtime folder pointing at it. It then runs swaymsg to tile that
 * path on every output and keeps the tool's failure text for FailureReason.
 */
#include "backends/linux/SwayWallpaper.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "backends/linux/DesktopText.h"
#include "backends/linux/ToolFailure.h"

namespace fs = std::filesystem;

SwayWallpaper::SwayWallpaper(CommandRunner& runner, std::string runtimeFolder)
    : runner_(runner), runtimeFolder_(std::move(runtimeFolder))
{
}

std::optional<std::string> SwayWallpaper::PlainPathTo(const std::string& picturePath)
{
    if (IsPlainPath(picturePath)) {
        return picturePath;
    }
    // The link's path begins with the runtime folder, so that folder must be plain too.
    if (runtimeFolder_.empty() || !IsPlainPath(runtimeFolder_)) {
        return std::nullopt;
    }
    // A new link under a process-unique name renamed over the old one: sway never sees a
    // half-made link, and the name changes the target for the next background it starts.
    const fs::path folder = fs::path(runtimeFolder_) / "sylvoseer";
    const fs::path link = folder / "wallpaper";
    const fs::path temporary = folder / ("wallpaper." + std::to_string(::getpid()));
    std::error_code error;
    fs::create_directories(folder, error);
    fs::remove(temporary, error);
    // The target is made absolute so the link reaches the picture from the runtime folder.
    fs::create_symlink(fs::absolute(picturePath, error), temporary, error);
    if (!error) {
        fs::rename(temporary, link, error);
    }
    if (error) {
        fs::remove(temporary, error);
        return std::nullopt;
    }
    return link.string();
}

WallpaperStatus SwayWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    const std::optional<std::string> path = PlainPathTo(picturePath);
    if (!path) {
        reason_ = "sway に渡せる名前のリンクを XDG_RUNTIME_DIR に作れませんでした。";
        return WallpaperStatus::Failed;
    }
    // "*" applies the background to every output; no shell sits between, so it stays a literal
    // argument.
    const std::vector<std::string> argv = {"swaymsg", "output", "*", "bg", *path, "tile"};
    const CommandResult result = runner_.Run(argv);
    // Empty on success.
    reason_ = ToolFailureReason(argv, result);
    return result.Succeeded() ? WallpaperStatus::Set : WallpaperStatus::Failed;
}
