#include "shell/Wallpaper.h"

#include <filesystem>

#include "imaging/BmpFile.h"
#include "imaging/PictureFile.h"
#include "imaging/PixelBlocks.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

// Whether this run has told the user that the wallpaper cannot be set. Updates come every few
// minutes; one message is enough.
bool gFailureShown = false;
// The picture the last attempt could not install, empty after a success.
std::string gUnsetPicture;

const std::string kNotSetMessage = "壁紙を設定できませんでした。";
const char* const kNotReadMessage =
    "現在の壁紙を読み込めませんでした。\nこのデスクトップは壁紙の画像を知らせていません。";

}  // namespace

int ExportWallpaper(CommandTarget* window, const MImage& picture, const std::string& name,
                    std::int32_t zoom)
{
    MImage enlarged;
    const bool blocks = zoom > 1 && EnlargeByBlocks(picture, zoom, enlarged) == 0;
    WriteBmp(window, name, blocks ? enlarged : picture);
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
        gUnsetPicture.clear();
        return 0;
    }
    gUnsetPicture = error ? path : fullPath;
    if (!gFailureShown) {
        gFailureShown = true;
        // The message says where the picture is, so that it can be set by hand.
        const MessageFile about(error ? path : fullPath);
        const std::string reason = Platform().desktop.wallpaper->FailureReason();
        ShowMessage(reason.empty() ? kNotSetMessage : kNotSetMessage + "\n" + reason, "エラー");
    }
    return -1;
}

const std::string& UnsetWallpaperPicture()
{
    return gUnsetPicture;
}

int ReadWallpaperPicture(CommandTarget* window, MImage& picture)
{
    const std::optional<std::string> path = Platform().desktop.wallpaper->CurrentWallpaperPath();
    if (!path) {
        ShowMessage(kNotReadMessage, "現在の壁紙", window);
        return -1;
    }
    if (OpenPicture(window, *path, picture) < 0) {
        return -2;
    }
    picture.path = *path;
    return 0;
}
