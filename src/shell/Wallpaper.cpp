#include "shell/Wallpaper.h"

#include <filesystem>

#include "imaging/BmpFile.h"
#include "imaging/PictureFile.h"
#include "platform/Platform.h"

namespace {

// Whether this run has told the user that the wallpaper cannot be set. Updates come every few
// minutes; one message is enough.
bool gFailureShown = false;

}  // namespace

int ExportWallpaper(CommandTarget* window, const MImage& picture, const std::string& name)
{
    WriteBmp(window, name, picture);
    SetWallpaper(name);
    return 0;
}

int SetWallpaper(const std::string& path)
{
    // The desktop keeps the name long after this call, so it gets the full path.
    std::error_code error;
    const std::string fullPath = std::filesystem::absolute(path, error).string();
    if (!error &&
        Platform().desktop.wallpaper->SetTiledWallpaper(fullPath) == WallpaperStatus::Set) {
        return 0;
    }
    if (!gFailureShown) {
        gFailureShown = true;
        ShowMessage("RegCreateKeyExでエラーが発生しました1", "Error");
    }
    return -1;
}

int ReadWallpaperPicture(CommandTarget* window, MImage& picture)
{
    const std::optional<std::string> path = Platform().desktop.wallpaper->CurrentWallpaperPath();
    if (!path) {
        return -1;
    }
    if (OpenPicture(window, *path, picture) < 0) {
        return -2;
    }
    picture.path = *path;
    return 0;
}
