/*
 * Refuses a picture whose header gives a size beyond the limit, then picks a reader: PNG first,
 * then BMP, then JPEG, and anything else gets the unsupported-file message. The mask variant keeps
 * the PNG reader's alpha, gives BMP and JPEG pictures an all-255 mask, and frees the mask on every
 * failure. ChoosePicture fills a file-dialog request from the image's path and the caller's
 * folder, then opens the chosen file through OpenPicture. Each open holds a MessageFile on the
 * path until it returns.
 */
#include "imaging/PictureFile.h"

#include <cstdint>

#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PictureSizeLimit.h"
#include "imaging/PngFile.h"
#include "platform/ChosenFolder.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

enum class PictureKind { Png, Bmp, Jpeg, Unsupported };

// The order decides which reader gets a file that passes more than one test.
PictureKind KindOf(const std::string& path)
{
    if (IsPngFile(path) == 1) {
        return PictureKind::Png;
    }
    if (IsBmpFile(path) == 1) {
        return PictureKind::Bmp;
    }
    return IsJpegName(path) == 1 ? PictureKind::Jpeg : PictureKind::Unsupported;
}

int ShowUnsupported(CommandTarget* owner, const std::string& path)
{
    ShowMessage("ファイルの読み込みに失敗しました。未対応のファイルです。", path, owner);
    return -1;
}

// A fully opaque mask for a picture without alpha; none after a failed open, whose size fields
// may come from a damaged header.
void OpaqueMaskFor(int result, const MImage& image, MBytes& mask)
{
    const std::int64_t pixels = static_cast<std::int64_t>(image.width) * image.height;
    // A 100 x 50 picture gives 5000 mask bytes. The length check refuses a size that the pixel
    // buffer, normally at least 3 * 5000 bytes, cannot back.
    if (result == 0 && pixels > 0 && pixels <= image.pixels.length) {
        mask.AllocateFilled(static_cast<std::int32_t>(pixels), 255);
    } else {
        mask.Free();
    }
}

// A picture beyond the size limit is refused from its header, with the message, before a reader
// takes the memory its pixels would need.
bool RefusedBySize(CommandTarget* owner, const std::string& path)
{
    const std::optional<PictureSize> size = ReadPictureSize(path);
    // A header with no readable size is not refused here; the chosen reader then reports the
    // problem.
    if (!size || PictureSizeAllowed(*size)) {
        return false;
    }
    ShowMessage(kPictureTooLargeMessage, "エラー", owner);
    return true;
}

}  // namespace

int OpenPicture(CommandTarget* owner, const std::string& path, MImage& image)
{
    const MessageFile about(path);
    // The size check comes before choosing a kind, so an oversized file of any kind gets the size
    // message and never the unsupported one.
    if (RefusedBySize(owner, path)) {
        return -1;
    }
    switch (KindOf(path)) {
        case PictureKind::Png:
            return OpenPng(owner, path, image);
        case PictureKind::Bmp:
            return OpenBmp(owner, path, image);
        case PictureKind::Jpeg:
            return OpenJpeg(owner, path, image);
        case PictureKind::Unsupported:
            break;
    }
    return ShowUnsupported(owner, path);
}

int OpenPictureWithMask(CommandTarget* owner, const std::string& path, MImage& image, MBytes& mask)
{
    const MessageFile about(path);
    if (RefusedBySize(owner, path)) {
        mask.Free();
        return -1;
    }
    int result = -1;
    switch (KindOf(path)) {
        case PictureKind::Png:
            // The PNG reader fills the mask itself, so this case returns directly and skips the
            // opaque mask. Freeing it on failure keeps the promise that a failed open leaves the
            // mask empty.
            result = OpenPngWithMask(owner, path, image, mask);
            if (result != 0) {
                mask.Free();
            }
            return result;
        case PictureKind::Bmp:
            result = OpenBmp(owner, path, image);
            break;
        case PictureKind::Jpeg:
            result = OpenJpeg(owner, path, image);
            break;
        case PictureKind::Unsupported:
            mask.Free();
            return ShowUnsupported(owner, path);
    }
    // Only BMP and JPEG reach this line.
    OpaqueMaskFor(result, image, mask);
    return result;
}

int ChoosePicture(CommandTarget* owner, MImage& image, const std::string& title,
                  std::string& folder)
{
    FileDialogRequest request;
    request.title = title;
    // Every kind the readers take, both spellings of each extension (Linux file systems tell
    // them apart).
    request.filters = {
        {"IMG (*.JPG, *.BMP, *.PNG)", "*.jpg;*.jpeg;*.bmp;*.png;*.JPG;*.JPEG;*.BMP;*.PNG"},
        {"JPEG (*.JPG)", "*.jpg;*.jpeg;*.JPG;*.JPEG"},
        {"Bitmap (*.BMP)", "*.bmp;*.BMP"},
        {"PNG (*.PNG)", "*.png;*.PNG"}};
    request.filterIndex = 1;
    request.initialName = image.path;
    request.initialFolder = folder;
    request.defaultFolder = DefaultFolder::Pictures;
    request.options = kHideReadOnly;
    request.owner = owner;
    const FileDialogResult chosen = Platform().fileDialogs->OpenFile(request);
    if (!chosen.accepted) {
        return -1;
    }
    // The image path and the folder change only when the open succeeds. A failed open still
    // returns 0 because the dialog was not cancelled.
    if (OpenPicture(owner, chosen.path, image) == 0) {
        image.path = chosen.path;
        EnterChosenFolder(chosen.path, folder);
    }
    return 0;
}
