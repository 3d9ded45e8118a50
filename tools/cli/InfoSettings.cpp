// Settings files for `info`. The program's settings reader writes a fresh file with default
// folders when it cannot use the one it finds, so it is run on a copy in a temporary folder:
// inspecting a file never changes it.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "CliPlatform.h"
#include "InfoKinds.h"
#include "JsonWriter.h"
#include "imaging/FileHandle.h"
#include "settings/MInitInfo.h"

namespace {

// The settings record is 1647 bytes and its reader reads no further; a little more is copied so
// that a longer file is still seen as what it is.
constexpr std::size_t kCopiedBytes = 4096;
const char* const kCopyName = "sylvoseer.ini";

// A temporary folder, removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "sylvoseer-cli.XXXXXX").string();
        if (!error && mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

bool CopyHead(const std::string& from, const std::string& to)
{
    FileHandle in = OpenStream(from, "rb");
    FileHandle out = OpenStream(to, "wb");
    if (!in || !out) {
        return false;
    }
    std::array<char, kCopiedBytes> buffer{};
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
    return std::fwrite(buffer.data(), 1, n, out.get()) == n && std::fflush(out.get()) == 0;
}

void DescribeRecord(const MInitInfo& info, JsonWriter& json)
{
    json.Number("windowLeft", info.windowLeft);
    json.Number("windowTop", info.windowTop);
    json.Number("canvasWidth", info.canvasWidth);
    json.Number("canvasHeight", info.canvasHeight);
    json.Number("reservedA", info.reservedA);
    json.Number("backRed", info.backRed);
    json.Number("backGreen", info.backGreen);
    json.Number("backBlue", info.backBlue);
    json.Number("previewTransparent", info.previewTransparent);
    json.Number("defaultInterval", info.defaultInterval);
    json.BeginArray("reservedB", JsonWriter::Layout::Inline);
    for (const std::int32_t value : info.reservedB) {
        json.Number(value);
    }
    json.EndArray();
    json.Number("noMutantPrompt", info.noMutantPrompt);
    json.Number("exitSaveMode", info.exitSaveMode);
    json.Number("qobAssociated", info.qobAssociated);
    json.Number("kiAssociated", info.kiAssociated);
    json.Number("reservedC", info.reservedC);
    json.Number("transparencyMode", info.transparencyMode);
    json.Number("opacity", info.opacity);
    json.String("backgroundPictureFolder", info.backgroundPictureFolder);
    json.String("treeSaveFolder", info.treeSaveFolder);
    json.String("treeOpenFolder", info.treeOpenFolder);
    json.String("skinFolder", info.skinFolder);
    json.String("canvasSaveFolder", info.canvasSaveFolder);
    json.String("canvasOpenFolder", info.canvasOpenFolder);
}

}  // namespace

int DescribeSettingsFile(const std::string& path, JsonWriter* json)
{
    TemporaryFolder folder;
    const std::string copy = folder.Path() + "/" + kCopyName;
    if (folder.Path().empty() || !CopyHead(path, copy)) {
        ReportError(path, "cannot copy the file to a temporary folder");
        return -1;
    }
    std::error_code error;
    const auto previousFolder = std::filesystem::current_path(error);
    MInitInfo info;
    const int result = info.Load(nullptr, kCopyName, folder.Path());
    std::filesystem::current_path(previousFolder, error);
    if (result != 0) {
        // The program shows nothing here: it starts from its defaults and writes a new file.
        ReportError(path, "not a settings file of version 0.1 (the program would use defaults)");
    } else if (json != nullptr) {
        DescribeRecord(info, *json);
    }
    return result;
}
