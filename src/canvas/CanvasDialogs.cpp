/*
 * Builds the canvas's file dialog requests and acts on the user's choice. On save, a choice under
 * filter 1 is written as a canvas file through SaveKi3. Filters 2 to 4 export the composed picture
 * instead. A path that `refused` rejects brings a message and the dialog again. After any accepted
 * choice the caller's remembered folder is moved to the chosen file's folder through
 * EnterChosenFolder.
 */
#include "canvas/CanvasDialogs.h"

#include <filesystem>

#include "canvas/CanvasFile.h"
#include "imaging/BmpFile.h"
#include "imaging/JpegFile.h"
#include "imaging/PngFile.h"
#include "platform/ChosenFolder.h"
#include "platform/Platform.h"

namespace {

// These values equal the 1-based positions of the filters listed in SaveCanvasAsDialog, so that
// list's order must match them.
enum SaveType : int { kSaveCanvas = 1, kSaveJpeg = 2, kSaveBmp = 3, kSavePng = 4 };
constexpr int kExportJpegQuality = 80;

// Both spellings of each extension: the desktop's dialogs match patterns case-sensitively.
const FileFilter kCanvasFilter{"QOB (*.QOB)", "*.qob;*.QOB"};

// The shared base of both dialogs, with only the canvas filter. SaveCanvasAsDialog replaces the
// filter list afterwards.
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

// The name a save dialog proposes: the canvas file's name, none when it has no file of its own.
std::string ProposedCanvasFileName(const MCanvas& canvas, const RefusedSavePath& refused)
{
    // A canvas with no file, or whose file is refused, proposes no name, so the user must type
    // one.
    if (canvas.currentCanvasPath.empty() || refused(canvas.currentCanvasPath)) {
        return "";
    }
    return std::filesystem::path(canvas.currentCanvasPath).filename().string();
}

// The save dialog until it is cancelled or chooses a path that is not refused.
FileDialogResult ChooseSavePath(FileDialogRequest request, const RefusedSavePath& refused)
{
    // Each round reopens the dialog with the same request, so a refused path can be chosen again
    // and is refused again.
    for (;;) {
        const FileDialogResult chosen = Platform().fileDialogs->SaveFile(request);
        if (!chosen.accepted || !refused(chosen.path)) {
            return chosen;
        }
        ShowMessage(
            "このファイルはプログラムが自動で保存するファイルです。別のファイル名で保存して"
            "ください。",
            request.title, request.owner);
        // The next round opens on the filter the user had chosen, rather than the first.
        request.filterIndex = chosen.filterIndex;
    }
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
        // Filter 1 and any unknown index export nothing; the canvas file is written by the caller
        // instead.
        default:
            break;
    }
}

}  // namespace

int SaveCanvasAsDialog(CommandTarget* window, MCanvas& canvas, std::string& folder,
                       const RefusedSavePath& refused, SaveCommand command)
{
    FileDialogRequest request = CanvasRequest(window, "キャンバスを保存する", folder);
    // Only Save As sets a context, so both commands share one source title but can be translated
    // differently.
    if (command == SaveCommand::SaveAs) {
        request.titleContext = kSaveAsTitleContext;
    }
    request.initialName = ProposedCanvasFileName(canvas, refused);
    request.filters = {kCanvasFilter,
                       {"JPEG (*.JPG)", "*.jpg;*.JPG"},
                       {"Bitmap (*.BMP)", "*.bmp;*.BMP"},
                       {"PNG (*.PNG)", "*.png;*.PNG"}};
    const FileDialogResult chosen = ChooseSavePath(request, refused);
    if (!chosen.accepted) {
        // The remembered folder is left unchanged after Cancel.
        return -1;
    }
    if (chosen.filterIndex == kSaveCanvas) {
        SaveKi3(window, canvas, chosen.path);
    } else {
        ExportComposed(window, canvas, chosen.filterIndex, chosen.path);
    }
    // The folder is remembered even when the writer failed, because each writer only reports its
    // failure.
    EnterChosenFolder(chosen.path, folder);
    return 0;
}

std::optional<std::string> OpenCanvasDialog(CommandTarget* window, std::string& folder,
                                            const std::vector<std::string>& places)
{
    FileDialogRequest request = CanvasRequest(window, "キャンバス（.QOB）を開く", folder);
    request.places = places;
    const FileDialogResult chosen = Platform().fileDialogs->OpenFile(request);
    if (!chosen.accepted) {
        return std::nullopt;
    }
    EnterChosenFolder(chosen.path, folder);
    return chosen.path;
}
