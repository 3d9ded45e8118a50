#include "desktop/window/GardenStart.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "canvas/SampleGarden.h"
#include "canvas/TreeFileCheck.h"
#include "desktop/dialogs/NewCanvasDialog.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/StartUp.h"
#include "garden/AutomaticFiles.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

namespace {

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Whether `path` lies inside `folder`.
bool IsInside(const std::string& path, const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, error);
    const auto [end, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

// The picture the desktop shows now, when it names one that can be read. Nothing is said when it
// cannot: the garden then takes its own colour. A picture of the program folder is one of the
// program's own wallpapers, which it replaces as the garden grows.
bool ReadCurrentWallpaper(MMainWindow& window, MImage& picture)
{
    const std::optional<std::string> path = Platform().desktop.wallpaper->CurrentWallpaperPath();
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error) ||
        IsInside(*path, ProgramFolder())) {
        return false;
    }
    return ReadWallpaperPicture(&window, picture) == 0;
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
        window.OpenCanvasFileAsked(path);
    } else if (Load_KI_QOB(&window, path) == 1) {
        window.OpenTreeFile(path);
    }
}

bool IsFirstStart()
{
    return !FileExists(ProgramFolder() + kSettingsFileName) &&
           !FileExists(ProgramFolder() + kDefaultCanvasFile);
}

void OfferNewGarden(MMainWindow& window)
{
    // Until the question is answered, and after Yes until the garden is on the disk, this stays a
    // first start: a program ended before then in any way asks again next time.
    const std::string settingsPath = ProgramFolder() + kSettingsFileName;
    std::error_code ignored;
    std::filesystem::remove(settingsPath, ignored);
    const MessageAnswer answer =
        ShowMessage("デスクトップの大きさの新しいキャンバスに樹を植えて、壁紙として育てますか？",
                    "はじめての起動", &window, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
        InitInfo().Save(&window, kSettingsFileName, ProgramFolder());
        return;
    }
    // Growing the first day must not stop at a question, nor should the garden's first hours.
    InitInfo().noMutantPrompt = 1;
    const DesktopCanvas desktop = DesktopCanvasShape(&window);
    MImage wallpaper;
    SampleGardenPlan plan;
    plan.width = desktop.size.width();
    plan.height = desktop.size.height();
    plan.zoom = desktop.zoom;
    plan.picture = ReadCurrentWallpaper(window, wallpaper) ? &wallpaper : nullptr;
    plan.programFolder = ProgramFolder();
    plan.seed = static_cast<std::uint32_t>(Platform().clock->NowSeconds());
    plan.now = Platform().clock->LocalNow();
    window.StartSampleGarden(plan);
    InitInfo().Save(&window, kSettingsFileName, ProgramFolder());
    MarkPartItems(window.CurrentTree());
    window.ShowCurrentTree();
}
