#include "settings/MInitInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"
#include "imaging/WriteFailure.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

constexpr float kVersion = 0.1f;  // bytes CD CC CC 3D
constexpr std::size_t kFolderBytes = 260;

// The file, packed exactly as on disk (little-endian host; see docs/formats/settings-file.md).
#pragma pack(push, 1)
struct SettingsFileLayout {
    char magic[14];
    float version;
    std::int32_t windowLeft;
    std::int32_t windowTop;
    std::int32_t canvasWidth;
    std::int32_t canvasHeight;
    std::int32_t reservedA;
    std::int32_t backRed;
    std::int32_t backGreen;
    std::int32_t backBlue;
    std::int32_t previewTransparent;
    std::int32_t defaultInterval;
    std::int32_t reservedB[4];
    std::uint8_t noMutantPrompt;
    std::uint8_t exitSaveMode;
    std::uint8_t qobAssociated;
    std::uint8_t kiAssociated;
    std::uint8_t reservedC;
    std::int32_t transparencyMode;
    std::int32_t opacity;
    char folders[6][kFolderBytes];
};
#pragma pack(pop)
static_assert(sizeof(SettingsFileLayout) == 1647);
static_assert(offsetof(SettingsFileLayout, windowLeft) == 18);
static_assert(offsetof(SettingsFileLayout, reservedB) == 58);
static_assert(offsetof(SettingsFileLayout, noMutantPrompt) == 74);
static_assert(offsetof(SettingsFileLayout, transparencyMode) == 79);
static_assert(offsetof(SettingsFileLayout, folders) == 87);

// The six folder fields in file order.
std::array<std::string*, 6> Folders(MInitInfo& info)
{
    return {&info.backgroundPictureFolder, &info.treeSaveFolder,
            &info.treeOpenFolder,          &info.skinFolder,
            &info.canvasSaveFolder,        &info.canvasOpenFolder};
}

// A folder too long for its 260-byte field is stored empty: a cut path would name another folder,
// while an empty one makes the dialogs start from their default.
void PutFolder(char (&field)[kFolderBytes], const std::string& folder)
{
    std::memset(field, 0, kFolderBytes);
    if (folder.size() < kFolderBytes) {
        std::memcpy(field, folder.data(), folder.size());
    }
}

std::string GetFolder(const char (&field)[kFolderBytes])
{
    return std::string(field, strnlen(field, kFolderBytes));
}

SettingsFileLayout Encode(MInitInfo& info)
{
    SettingsFileLayout out{};
    std::memcpy(out.magic, "sylvoseer_ini", 14);
    out.version = kVersion;
    out.windowLeft = info.windowLeft;
    out.windowTop = info.windowTop;
    out.canvasWidth = info.canvasWidth;
    out.canvasHeight = info.canvasHeight;
    out.reservedA = info.reservedA;
    out.backRed = info.backRed;
    out.backGreen = info.backGreen;
    out.backBlue = info.backBlue;
    out.previewTransparent = info.previewTransparent;
    out.defaultInterval = info.defaultInterval;
    std::memcpy(out.reservedB, info.reservedB.data(), sizeof out.reservedB);
    out.noMutantPrompt = info.noMutantPrompt;
    out.exitSaveMode = info.exitSaveMode;
    out.qobAssociated = info.qobAssociated;
    out.kiAssociated = info.kiAssociated;
    out.reservedC = info.reservedC;
    out.transparencyMode = info.transparencyMode;
    out.opacity = info.opacity;
    const auto folders = Folders(info);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        PutFolder(out.folders[i], *folders[i]);
    }
    return out;
}

// Takes every field that lies wholly within the first `bytesRead` bytes of the file; a short file
// leaves the later fields (and one cut in the middle) as they were.
void Decode(const SettingsFileLayout& in, std::size_t bytesRead, MInitInfo& info)
{
    auto take = [bytesRead](std::size_t offset, std::size_t size) {
        return offset + size <= bytesRead;
    };
#define SYLVOSEER_TAKE(field)                                          \
    if (take(offsetof(SettingsFileLayout, field), sizeof(in.field))) { \
        info.field = in.field;                                         \
    }
    SYLVOSEER_TAKE(windowLeft)
    SYLVOSEER_TAKE(windowTop)
    SYLVOSEER_TAKE(canvasWidth)
    SYLVOSEER_TAKE(canvasHeight)
    SYLVOSEER_TAKE(reservedA)
    SYLVOSEER_TAKE(backRed)
    SYLVOSEER_TAKE(backGreen)
    SYLVOSEER_TAKE(backBlue)
    SYLVOSEER_TAKE(previewTransparent)
    SYLVOSEER_TAKE(defaultInterval)
    SYLVOSEER_TAKE(noMutantPrompt)
    SYLVOSEER_TAKE(exitSaveMode)
    SYLVOSEER_TAKE(qobAssociated)
    SYLVOSEER_TAKE(kiAssociated)
    SYLVOSEER_TAKE(reservedC)
    SYLVOSEER_TAKE(transparencyMode)
    SYLVOSEER_TAKE(opacity)
#undef SYLVOSEER_TAKE
    for (std::size_t i = 0; i < info.reservedB.size(); ++i) {
        if (take(offsetof(SettingsFileLayout, reservedB) + 4 * i, 4)) {
            info.reservedB[i] = in.reservedB[i];
        }
    }
    const auto folders = Folders(info);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (take(offsetof(SettingsFileLayout, folders) + kFolderBytes * i, kFolderBytes)) {
            *folders[i] = GetFolder(in.folders[i]);
        }
    }
}

std::string PathIn(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

// Makes `folder` the current directory; a folder that cannot be entered leaves it unchanged.
void EnterFolder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
}

std::string CurrentFolder()
{
    std::error_code ignored;
    return std::filesystem::current_path(ignored).string();
}

// Whether `folder` is `outer` or lies inside it, links resolved on both sides.
bool IsWithin(const std::string& folder, const std::filesystem::path& outer)
{
    std::error_code ignored;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(folder, ignored);
    const std::filesystem::path bound = std::filesystem::weakly_canonical(outer, ignored);
    const auto mismatch = std::mismatch(bound.begin(), bound.end(), inner.begin(), inner.end());
    return !bound.empty() && mismatch.first == bound.end();
}

// Settings written before the file dialogs started in the program folder can remember the skin
// folder for tree and canvas files. Such a folder, or any inside the program's data folders, is
// no place of the user's files: it counts as not remembered, and the dialog starts in the
// program folder (the current folder).
void ForgetDataFolders(MInitInfo& info, const std::string& programFolder)
{
    for (std::string* remembered : {&info.treeSaveFolder, &info.treeOpenFolder,
                                    &info.canvasSaveFolder, &info.canvasOpenFolder}) {
        for (const char* data : {"skin", "imga", "icons"}) {
            if (!remembered->empty() &&
                IsWithin(*remembered, std::filesystem::path(programFolder) / data)) {
                *remembered = CurrentFolder();
            }
        }
    }
}

}  // namespace

int MInitInfo::Load(CommandTarget* window, const std::string& name, const std::string& folder)
{
    EnterFolder(folder);
    SettingsFileLayout layout{};
    std::size_t bytesRead = 0;
    if (FileHandle file = OpenFileToRead(PathIn(folder, name))) {
        bytesRead = std::fread(&layout, 1, sizeof layout, file.get());
    }
    // Only the version decides; the magic is not compared.
    const bool versionRead = bytesRead >= offsetof(SettingsFileLayout, version) + sizeof(float);
    if (!versionRead || layout.version != kVersion) {
        SetDefaultFolders(window, name, folder);
        return -1;
    }
    Decode(layout, bytesRead, *this);
    ForgetDataFolders(*this, folder);
    return 0;
}

int MInitInfo::Save(CommandTarget* window, const std::string& name, const std::string& folder)
{
    EnterFolder(folder);
    const SettingsFileLayout layout = Encode(*this);
    const std::string path = PathIn(folder, name);
    const MessageFile about(path);
    AtomicFile file(path);
    if (!file.IsOpen()) {
        ShowMessage(WithWriteFailureReason("ファイルのオープンに失敗しました。MInitInfo::Save",
                                           file.Error()),
                    "エラー", window);
        return -1;
    }
    if (std::fwrite(&layout, sizeof layout, 1, file.Stream()) != 1 || !file.Commit()) {
        ShowMessage(WithWriteFailureReason("ファイルの書き込みに失敗しました。MInitInfo::Save",
                                           file.Error()),
                    "エラー", window);
        return -1;
    }
    return 0;
}

int MInitInfo::SetDefaultFolders(CommandTarget* window, const std::string& name,
                                 const std::string& folder)
{
    // Tree and canvas files start in the program folder; no picture folder is remembered yet,
    // so the first picture dialog opens in the user's Pictures folder.
    EnterFolder(folder);
    treeSaveFolder = treeOpenFolder = canvasSaveFolder = canvasOpenFolder = CurrentFolder();
    backgroundPictureFolder.clear();
    EnterFolder("skin");
    skinFolder = CurrentFolder();
    Save(window, name, folder);
    return 0;
}
