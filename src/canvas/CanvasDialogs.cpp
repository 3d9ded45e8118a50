#include "canvas/CanvasDialogs.h"

#include <filesystem>

#include "canvas/CanvasFile.h"
#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PngFile.h"
#include "platform/ChosenFolder.h"
#include "platform/Platform.h"

namespace {

enum SaveType : int { kSaveCanvas = 1, kSaveJpeg = 2, kSaveBmp = 3, kSavePng = 4 };
constexpr int kExportJpegQuality = 80;

// Both spellings of each extension: the desktop's dialogs match patterns case-sensitively.
const FileFilter kCanvasFilter{"QOB (*.QOB)", "*.qob;*.QOB"};

FileDialogRequest CanvasRequest(CommandTarget* window, const std::string& title,
                                const std::string& folder)
{
    FileDialogRequest request;
    request.title = title;
    request.filters = {kCanvasFilter};
    request.filterIndex = 1;
    request.initialFolder = folder;
    request.options = kOverwritePrompt | kHideReadOnly;
    request.owner = window;
    return request;
}

// The name a save dialog proposes: the canvas file's name, else "default.qob".
std::string ProposedCanvasFileName(const MCanvas& canvas)
{
    const std::string name = std::filesystem::path(canvas.currentCanvasPath).filename().string();
    return name.empty() ? "default.qob" : name;
}

void ExportComposed(CommandTarget* window, const MCanvas& canvas, int type, const std::string& path)
{
    MImage composed;
    canvas.ComposeCanvas(composed);
    switch (type) {
        case kSaveJpeg:
            WRITE_JPEG(window, path, composed, kExportJpegQuality);
            break;
        case kSaveBmp:
            WriteBmp(window, path, composed);
            break;
        case kSavePng:
            WRITE_PNG(window, path, composed);
            break;
        default:
            break;
    }
}

}  // namespace

int SaveCanvasAsDialog(CommandTarget* window, MCanvas& canvas, std::string& folder)
{
    FileDialogRequest request = CanvasRequest(window, "キャンバスを保存する", folder);
    request.initialName = ProposedCanvasFileName(canvas);
    request.filters = {kCanvasFilter,
                       {"JPEG (*.JPG)", "*.jpg;*.JPG"},
                       {"Bitmap (*.BMP)", "*.bmp;*.BMP"},
                       {"PNG (*.PNG)", "*.png;*.PNG"}};
    const FileDialogResult chosen = Platform().fileDialogs->SaveFile(request);
    if (!chosen.accepted) {
        return -1;
    }
    if (chosen.filterIndex == kSaveCanvas) {
        SaveKi3(window, canvas, chosen.path);
    } else {
        ExportComposed(window, canvas, chosen.filterIndex, chosen.path);
    }
    EnterChosenFolder(chosen.path, folder);
    return 0;
}

int OpenCanvasDialog(CommandTarget* window, MCanvas& canvas, std::string& folder)
{
    const FileDialogResult chosen =
        Platform().fileDialogs->OpenFile(CanvasRequest(window, "キャンバス（.QOB）を開く", folder));
    if (!chosen.accepted) {
        return -1;
    }
    OpenCanvas(window, canvas, chosen.path);
    EnterChosenFolder(chosen.path, folder);
    return 0;
}
