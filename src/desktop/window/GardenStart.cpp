#include "desktop/window/GardenStart.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "canvas/PlantCopy.h"
#include "canvas/TreeFileCheck.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/widgets/CommandNumbers.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/PartPreviews.h"
#include "desktop/window/StartUp.h"
#include "engine/TreeFile.h"
#include "imaging/FileHandle.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"

namespace {

constexpr int kGardenInterval = 30;  // minutes between growth updates

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The tree files of the program's "trees" folder, sorted by name.
std::vector<std::string> SampleTreeFiles()
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(ProgramFolder() + "trees", error)) {
        if (entry.path().extension() == ".ki") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Tree i of n: evenly spaced across the canvas, on two rows a third and two thirds down
// (grounded trees stand on the bottom row whatever the row).
void PlantSampleTrees(MMainWindow& window)
{
    const std::vector<std::string> files = SampleTreeFiles();
    MCanvas& canvas = window.Canvas();
    const int n = static_cast<int>(files.size());
    for (int i = 0; i < n; ++i) {
        // Read without becoming the current tree file: the window still shows the default tree.
        MTree sample;
        const FileHandle file = OpenFileToRead(files[static_cast<std::size_t>(i)]);
        if (!file || ReadKiRecord(sample, &window, file.get()) != 0) {
            continue;
        }
        const int x = canvas.treeLayer.width * (2 * i + 1) / (2 * n);
        const int y = canvas.treeLayer.height * (1 + i % 2) / 3;
        PlantTreeCopy(&window, canvas, sample, x, y);
    }
}

// The flags the tree-file reader sets, for a tree built here: the previews stamp a flower or a
// leaf only when the program has such an item.
void MarkPartItems(MTree& tree)
{
    for (const MGrowItem& item : tree.items) {
        tree.hasHanaItem |= item.op == OpFlower ? 1 : 0;
        tree.hasHappaItem |= item.op == OpLeaf ? 1 : 0;
    }
}

}  // namespace

bool IsCanvasFileName(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    std::string lower(extension.size(), '\0');
    std::transform(extension.begin(), extension.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == ".qob";
}

void OpenCommandLineFile(MMainWindow& window, const std::string& argument)
{
    std::string path = argument;
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    if (path.empty()) {
        return;
    }
    if (IsCanvasFileName(path)) {
        window.OpenCanvasFile(path);
    } else if (Load_KI_QOB(&window, path) == 1) {
        window.OpenTreeFile(path);
    }
}

bool ResumeDefaultCanvas(MMainWindow& window)
{
    const std::string path = ProgramFolder() + kDefaultCanvasFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    if (window.OpenCanvasFile(path) == 0) {
        window.Canvas().savedUnderName = 0;
        window.Canvas().currentCanvasPath.clear();
    }
    return true;
}

bool IsFirstStart()
{
    return !FileExists(ProgramFolder() + kSettingsFileName) &&
           !FileExists(ProgramFolder() + kDefaultCanvasFile);
}

void OfferNewGarden(MMainWindow& window)
{
    const MessageAnswer answer =
        ShowMessage("デスクトップの大きさの新しいキャンバスに樹を植えて、壁紙として育てますか？",
                    "はじめての起動", &window, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
        return;
    }
    const QSize desktop = DesktopSize();
    window.StartGarden(desktop.width(), desktop.height(), kGardenInterval);
    PlantSampleTrees(window);
    window.HandleCommand(kCmdWallpaper);
    MarkPartItems(window.CurrentTree());
    RefreshPartPreviews(window);
}
