/*
 * Loads a skin by making its folder the process's current folder and reading "skin.txt" and the
 * face picture from there. ReadSkin parses the text and sets the transparency, and
 * LoadSkinBackground replaces the face together with its surface and mask. ChangeSkinFolder runs
 * both, then re-lays the children and resizes the window. Every relative picture name read
 * afterwards depends on the current folder these leave behind.
 */
#include "desktop/skin/SkinFolder.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "desktop/skin/MSkinnedWindow.h"
#include "desktop/skin/SkinChildren.h"
#include "desktop/skin/WindowTransparency.h"
#include "imaging/BmpFile.h"
#include "imaging/Diagnostics.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"

namespace {

// A "skin.txt" larger than this is not a skin; reading stops there.
constexpr std::size_t kMaxSkinText = 1 << 20;

bool ChangeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::current_path(folder, error);
    return !error;
}

std::string CurrentFolder()
{
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    return error ? std::string() : folder;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The text of "skin.txt" in the current folder; false when it cannot be opened.
bool ReadSkinText(std::string& text)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen("skin.txt", "r"));
    if (!file) {
        return false;
    }
    text.clear();
    char buffer[4096];
    std::size_t got = 0;
    // The limit is checked before each 4096-byte chunk, so with full chunks reading stops after
    // 256 of them. An empty file yields empty text and true.
    while (text.size() < kMaxSkinText &&
           (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, got);
    }
    return true;
}

}  // namespace

int ReadSkin(MSkinnedWindow& window)
{
    MInitInfo& info = InitInfo();
    // A folder that cannot be entered only produces a warning; the read below then tries whatever
    // folder is current.
    if (!ChangeFolder(info.skinFolder)) {
        ShowMessage(
            "スキンフォルダが見つかりませんでした。デフォルトのスキンフォルダを読み込みます。",
            "エラー", &window);
    }
    std::string text;
    if (!ReadSkinText(text)) {
        ChangeFolder(ProgramFolder());
        if (!ChangeFolder("skin")) {
            ShowMessage(
                "デフォルトスキンの読み込みに失敗しました。実行ファイルと同一フォルダに「skin」"
                "フォルダを入れてください。",
                "エラー", &window);
        }
        // The recorded skin folder becomes wherever the folder changes ended. That is the program
        // folder itself when it has no "skin" folder, and an empty string if the current folder
        // cannot be read.
        info.skinFolder = CurrentFolder();
        if (!ReadSkinText(text)) {
            ShowMessage("「skin.txt」が見つかりません。", "エラー(ToT)", &window);
            return -1;
        }
    }
    ParseSkinText(window.Skin(), text);
    ApplyWindowTransparency(window);
    return 0;
}

int LoadSkinBackground(MSkinnedWindow& window, const std::string& name)
{
    if (!ChangeFolder(InitInfo().skinFolder)) {
        ShowValue(-54);
    }
    // A picture that cannot be read leaves the previous face whole.
    MImage picture;
    if (LoadBmp(picture, name) >= 0) {
        window.Face() = std::move(picture);
    }
    // These steps run even when the picture failed, so the surface, mask and display stay in step
    // with the face that is kept.
    window.RebuildFaceSurface();
    window.RefreshLayerMask();
    window.update();
    return 0;
}

int ChangeSkinFolder(MSkinnedWindow& window)
{
    MInitInfo& info = InitInfo();
    const std::optional<std::string> folder =
        Platform().folderDialog->ChooseFolder({"スキンのフォルダを指定", info.skinFolder, &window});
    if (!folder) {
        return -1;
    }
    info.skinFolder = *folder;
    // ReadSkin leaves the skin folder current, which the relative picture reads that follow need.
    // Its -1 result is not checked here.
    ReadSkin(window);
    LoadSkinBackground(window, "back.bmp");
    ReapplySkinChildren(window);
    window.FitToFace();
    window.update();
    return 0;
}
