/*
 * Reads and writes the canvas file. Its layout is a 16-byte mark, a float version, 100 zero bytes,
 * and two int32 schedule values. These are followed by the raw LocalTime bytes and four int32
 * clock values. Next come an int32 count of live trees, each given as its slot and record. Last
 * are a background flag byte, a 260-byte path, a 4-byte colour, the renewal bytes, an image flag
 * and, when that flag is 1, a banded PNG stream. Loading reads everything into a LoadedCanvas
 * first, so a damaged file leaves the canvas untouched. Every save goes through SaveWhole's
 * temporary file.
 */
#include "canvas/CanvasFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"
#include "imaging/PictureFile.h"
#include "imaging/PngBandStream.h"
#include "imaging/PngFile.h"
#include "imaging/Random.h"
#include "imaging/WriteFailure.h"
#include "parts/RecordFields.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {

// All 16 bytes are written, but only the first 15 are compared when loading.
constexpr char kMagic[16] = "velmoranoki_qob";  // 15 characters and the NUL
// Loading refuses any file whose version is greater than this one and reads those equal or lower.
constexpr float kVersion = 0.1f;
constexpr std::size_t kReservedBytes = 100;
constexpr std::size_t kPathBytes = 260;
// The count of stored trees can never exceed the number of slots.
constexpr std::int32_t kMaxTreeEntries = MCanvas::kTreeSlots;

const char* const kCaption = "エラー";
const char* const kUnsupported = "このファイルには対応していません。Load_QOB";

// True only when every byte was written.
bool WriteBytes(std::FILE* file, const void* bytes, std::size_t n)
{
    return std::fwrite(bytes, 1, n, file) == n;
}

// True only when all n bytes were read, so a file that ends early gives false.
bool ReadBytes(std::FILE* file, void* bytes, std::size_t n)
{
    return std::fread(bytes, 1, n, file) == n;
}

// The path field: the bytes up to the NUL and zeros after it. A path that does not fit is written
// empty rather than cut (a cut path would name another file).
void WritePath(std::FILE* file, const std::string& path)
{
    // The zero-filled field leaves zeros after the path. A 259-byte path still fits with one NUL;
    // a 260-byte or longer one is written as all zeros.
    std::array<char, kPathBytes> field{};
    if (path.size() < kPathBytes) {
        std::copy(path.begin(), path.end(), field.begin());
    }
    WriteBytes(file, field.data(), field.size());
}

// Everything a canvas file holds, read completely before any of it reaches the canvas.
struct LoadedCanvas {
    std::int32_t updateCountdown = 0;
    std::int32_t updateInterval = 0;
    LocalTime lastDailyUpdate;
    std::int32_t elapsedHours = 0;
    std::int32_t elapsedMinutes = 0;
    std::int32_t elapsedSeconds = 0;
    std::int32_t treeCount = 0;
    // Indexed by slot; a null entry means the file held no record for that slot.
    std::array<std::unique_ptr<MTree>, MCanvas::kTreeSlots> trees;
    std::uint8_t backgroundImageFlag = 0;
    std::string backgroundImagePath;
    std::uint32_t backgroundColour = 0;
    RenewalField renewal;
    // Only the value 1 means a picture stream follows; any other value is read as no picture.
    std::uint8_t imageFlag = 0;
    MImage treeLayer;
    MBytes coverMask;
};

// Damaged stands for a short read or an out-of-range count or slot; TreeRefused is a record that
// ReadKiRecord rejected.
enum class BodyResult { Ok, Damaged, TreeRefused };

BodyResult ReadSchedule(std::FILE* file, LoadedCanvas& loaded)
{
    std::int32_t head[2];
    std::int32_t clock[4];
    // The reserved bytes are skipped unchecked. LocalTime is read as raw bytes, exactly as
    // WriteCanvas writes it, so the file layout follows the struct's memory layout.
    if (!SkipBytes(file, kReservedBytes) || !ReadInt32s(file, head) ||
        !ReadBytes(file, &loaded.lastDailyUpdate, sizeof loaded.lastDailyUpdate) ||
        !ReadInt32s(file, clock)) {
        return BodyResult::Damaged;
    }
    loaded.updateCountdown = head[0];
    loaded.updateInterval = head[1];
    loaded.elapsedHours = clock[0];
    loaded.elapsedMinutes = clock[1];
    loaded.elapsedSeconds = clock[2];
    loaded.treeCount = clock[3];
    return BodyResult::Ok;
}

BodyResult ReadTrees(CommandTarget* window, std::FILE* file, LoadedCanvas& loaded)
{
    std::int32_t count = 0;
    // Checking the count against the number of slots rejects a damaged count before any tree is
    // built.
    if (!ReadInt32s(file, {&count, 1}) || count < 0 || count > kMaxTreeEntries) {
        return BodyResult::Damaged;
    }
    for (std::int32_t entry = 0; entry < count; ++entry) {
        std::int32_t slot = 0;
        // A slot outside 0 to kTreeSlots - 1 marks the file as damaged.
        if (!ReadInt32s(file, {&slot, 1}) || slot < 0 || slot >= MCanvas::kTreeSlots) {
            return BodyResult::Damaged;
        }
        // A new tree's walker draws its default brush; without those draws, loading a canvas
        // makes exactly the draws of its records' length jitter and brushes.
        auto tree = WithoutDraws([] { return std::make_unique<MTree>(); });
        if (ReadKiRecord(*tree, window, file) < 0) {
            return BodyResult::TreeRefused;
        }
        // A slot listed twice keeps the later record, and the earlier tree is destroyed.
        loaded.trees[slot] = std::move(tree);
    }
    return BodyResult::Ok;
}

BodyResult ReadBackgroundAndImage(std::FILE* file, LoadedCanvas& loaded,
                                  const CanvasFileOptions& options)
{
    std::array<char, kPathBytes> path{};
    if (!ReadBytes(file, &loaded.backgroundImageFlag, 1) ||
        !ReadBytes(file, path.data(), path.size()) ||
        !ReadBytes(file, &loaded.backgroundColour, 4) ||
        !ReadBytes(file, loaded.renewal.bytes.data(), loaded.renewal.bytes.size()) ||
        !ReadBytes(file, &loaded.imageFlag, 1)) {
        return BodyResult::Damaged;
    }
    // strnlen stops at the first NUL or at 260 bytes, so a field without a NUL yields all 260
    // characters.
    loaded.backgroundImagePath.assign(path.data(), strnlen(path.data(), path.size()));
    if (loaded.imageFlag != 1) {
        return BodyResult::Ok;
    }
    // In header-only mode only the PNG header is read into the caller's object, and treeLayer and
    // coverMask stay empty.
    const int read = options.pictureHeaderOnly != nullptr
                         ? ReadPngStreamHeader(file, *options.pictureHeaderOnly)
                         : ReadCanvasPngStream(file, loaded.treeLayer, loaded.coverMask,
                                               options.bands, options.bandRows);
    return read == kPngOk ? BodyResult::Ok : BodyResult::Damaged;
}

// Everything after the version, in file order.
BodyResult ReadBody(CommandTarget* window, std::FILE* file, LoadedCanvas& loaded,
                    const CanvasFileOptions& options)
{
    // Each step runs only if the previous ones succeeded, because the steps read the file in
    // order.
    BodyResult result = ReadSchedule(file, loaded);
    if (result == BodyResult::Ok) {
        result = ReadTrees(window, file, loaded);
    }
    if (result == BodyResult::Ok) {
        result = ReadBackgroundAndImage(file, loaded, options);
    }
    return result;
}

// Moves a completely read file into the canvas.
void TakeLoaded(LoadedCanvas& loaded, MCanvas& canvas)
{
    // The slots are cleared first, so slots that the file does not list end up empty.
    canvas.ClearTreeSlots();
    canvas.updateCountdown = loaded.updateCountdown;
    canvas.updateInterval = loaded.updateInterval;
    canvas.lastDailyUpdate = loaded.lastDailyUpdate;
    canvas.elapsedHours = loaded.elapsedHours;
    canvas.elapsedMinutes = loaded.elapsedMinutes;
    canvas.elapsedSeconds = loaded.elapsedSeconds;
    canvas.treeCount = loaded.treeCount;
    for (int slot = 0; slot < MCanvas::kTreeSlots; ++slot) {
        if (loaded.trees[slot]) {
            canvas.slots[slot] = std::move(*loaded.trees[slot]);
        }
    }
    canvas.backgroundImageFlag = loaded.backgroundImageFlag;
    canvas.backgroundImagePath = loaded.backgroundImagePath;
    canvas.backgroundColour = loaded.backgroundColour;
    canvas.renewal = loaded.renewal;
    // The picture and mask are moved in only when the file held a picture.
    canvas.canvasExists = loaded.imageFlag == 1 ? 1 : 0;
    if (canvas.canvasExists == 1) {
        canvas.treeLayer = std::move(loaded.treeLayer);
        canvas.coverMask = std::move(loaded.coverMask);
    }
}

// The messages of a save that failed to open its file or to write it.
struct SaveFailures {
    const char* openFailed;
    const char* writeFailed;
};
const SaveFailures kDefaultSaveFailures{"ファイルのオープンに失敗しました。SaveKi2",
                                        "ファイルの書き込みに失敗しました。SaveKi2"};
const SaveFailures kNamedSaveFailures{"ファイルのオープンに失敗しました。SaveKi3",
                                      "ファイルの書き込みに失敗しました。SaveKi3"};

// Saves through a temporary file that replaces `path` only when `write` wrote every byte; on
// failure shows the message of the failing step and its reason.
bool SaveWhole(CommandTarget* window, const std::string& path, const SaveFailures& failures,
               const std::function<bool(std::FILE*)>& write)
{
    // Lives until the function returns, so it spans both failure messages.
    const MessageFile about(path);
    AtomicFile file(path);
    if (!file.IsOpen()) {
        ShowMessage(WithWriteFailureReason(failures.openFailed, file.Error()), kCaption, window);
        return false;
    }
    // A failed write and a failed commit share one message, with the reason that AtomicFile
    // recorded.
    if (!write(file.Stream()) || !file.Commit()) {
        ShowMessage(WithWriteFailureReason(failures.writeFailed, file.Error()), kCaption, window);
        return false;
    }
    return true;
}

std::function<bool(std::FILE*)> CanvasWriter(CommandTarget* window, const MCanvas& canvas,
                                             const CanvasFileOptions& options = {})
{
    // The canvas is captured by reference, so the writer must run while the canvas lives; the
    // options are copied.
    return [window, &canvas, options](std::FILE* file) {
        return WriteCanvas(window, canvas, file, options) == 0;
    };
}

// Saves under `path` through `write` and records it as the canvas's file.
int SaveUnderName(CommandTarget* window, MCanvas& canvas, const std::string& path,
                  const std::function<bool(std::FILE*)>& write)
{
    if (!SaveWhole(window, path, kNamedSaveFailures, write)) {
        return -1;
    }
    // The canvas's path and saved state change only after a successful save.
    canvas.currentCanvasPath = path;
    canvas.savedUnderName = 1;
    return 0;
}

// Every byte of `from` onto `to`; false when `from` cannot be read to its end or `to` refuses.
bool CopyStream(const std::string& from, std::FILE* to)
{
    const FileHandle source = OpenFileToRead(from);
    if (!source) {
        return false;
    }
    // The copy goes through a 64 KiB buffer, so the whole file is never held in memory.
    std::vector<char> buffer(1 << 16);
    // The loop ends when fread returns 0, at the end of the file or on an error; ferror below
    // tells the two apart.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), source.get())) {
        if (std::fwrite(buffer.data(), 1, read, to) != read) {
            return false;
        }
    }
    // A read error returns false, so a partial copy is never committed.
    return std::ferror(source.get()) == 0;
}

}  // namespace

int WriteCanvas(CommandTarget* window, const MCanvas& canvas, std::FILE* file,
                const CanvasFileOptions& options)
{
    // The single writes are not checked one by one; the ferror test at the end catches any that
    // failed.
    WriteBytes(file, kMagic, sizeof kMagic);
    WriteBytes(file, &kVersion, sizeof kVersion);
    WriteZeros(file, kReservedBytes);
    const std::int32_t head[2] = {canvas.updateCountdown, canvas.updateInterval};
    WriteInt32s(file, head);
    WriteBytes(file, &canvas.lastDailyUpdate, sizeof canvas.lastDailyUpdate);
    const std::int32_t clock[4] = {canvas.elapsedHours, canvas.elapsedMinutes,
                                   canvas.elapsedSeconds, canvas.treeCount};
    WriteInt32s(file, clock);

    // Only status 1 or 2 is stored. The count is taken first because ReadTrees reads the count
    // before the records.
    auto live = [&canvas](int slot) {
        return canvas.slots[slot].status == 1 || canvas.slots[slot].status == 2;
    };
    std::int32_t count = 0;
    for (int slot = 0; slot < MCanvas::kTreeSlots; ++slot) {
        count += live(slot) ? 1 : 0;
    }
    WriteInt32s(file, {&count, 1});
    bool recordsWritten = true;
    for (std::int32_t slot = 0; slot < MCanvas::kTreeSlots; ++slot) {
        if (live(slot)) {
            WriteInt32s(file, {&slot, 1});
            // WriteKiRecord is called before the &&, so every live tree is still written after an
            // earlier one fails.
            recordsWritten = WriteKiRecord(canvas.slots[slot], window, file) == 0 && recordsWritten;
        }
    }

    WriteBytes(file, &canvas.backgroundImageFlag, 1);
    WritePath(file, canvas.backgroundImagePath);
    WriteBytes(file, &canvas.backgroundColour, 4);
    WriteBytes(file, canvas.renewal.bytes.data(), canvas.renewal.bytes.size());
    // The picture is stored whenever treeLayer has a width, whatever canvasExists says.
    const std::uint8_t imageFlag = canvas.treeLayer.width >= 1 ? 1 : 0;
    WriteBytes(file, &imageFlag, 1);
    bool imageWritten = true;
    if (imageFlag == 1) {
        imageWritten = WriteBandedPngStream(file, canvas.treeLayer, canvas.coverMask, options.bands,
                                            options.changedRows) == 0;
    }
    // Returns 0 only when every record, the picture and every stream write succeeded.
    return recordsWritten && imageWritten && std::ferror(file) == 0 ? 0 : -1;
}

int SaveKi2(CommandTarget* window, const MCanvas& canvas, const std::string& programFolder,
            const CanvasFileOptions& options)
{
    std::error_code ignored;
    // Changes the process's working directory to programFolder and ignores any failure to do so.
    std::filesystem::current_path(programFolder, ignored);
    if (!SaveWhole(window, (std::filesystem::path(programFolder) / "default.qob").string(),
                   kDefaultSaveFailures, CanvasWriter(window, canvas, options))) {
        return -1;
    }
    return 0;
}

int SaveKi3(CommandTarget* window, MCanvas& canvas, const std::string& path)
{
    return SaveUnderName(window, canvas, path, CanvasWriter(window, canvas));
}

// Copies the already saved default.qob byte for byte rather than writing the canvas again, then
// records path as the canvas's file.
int SaveKi3FromDefault(CommandTarget* window, MCanvas& canvas, const std::string& programFolder,
                       const std::string& path)
{
    const std::string saved = (std::filesystem::path(programFolder) / "default.qob").string();
    return SaveUnderName(window, canvas, path,
                         [&saved](std::FILE* file) { return CopyStream(saved, file); });
}

// Unlike SaveKi3, this leaves the canvas's path and saved state unchanged.
int CopyCanvasFile(CommandTarget* window, const std::string& from, const std::string& to)
{
    return SaveWhole(window, to, kNamedSaveFailures,
                     [&from](std::FILE* file) { return CopyStream(from, file); })
               ? 0
               : -1;
}

// Returns -1 for a short read or damaged body, -2 for a file without the mark, and -3 for a newer
// version. Every failure returns before TakeLoaded, so on failure the canvas is unchanged.
int Load_QOB(CommandTarget* window, MCanvas& canvas, std::FILE* file,
             const CanvasFileOptions& options)
{
    char magic[sizeof kMagic];
    if (!ReadBytes(file, magic, sizeof magic)) {
        ShowMessage(kUnsupported, kCaption, window);
        return -1;
    }
    // The NUL after the 15 characters is not compared.
    if (std::memcmp(magic, kMagic, sizeof kMagic - 1) != 0) {
        ShowMessage("このファイルはQOBファイルではありません。Load_QOB", kCaption, window);
        return -2;
    }
    float version = 0;
    if (!ReadBytes(file, &version, sizeof version)) {
        ShowMessage(kUnsupported, kCaption, window);
        return -1;
    }
    if (version > kVersion) {
        ShowMessage("このQOBファイルを読み込むには、本体のバージョンアップが必要です。Load_QOB",
                    kCaption, window);
        return -3;
    }
    auto loaded = std::make_unique<LoadedCanvas>();
    switch (ReadBody(window, file, *loaded, options)) {
        case BodyResult::Ok:
            break;
        case BodyResult::TreeRefused:
            return -1;  // the tree reader has shown its message
        case BodyResult::Damaged:
            ShowMessage(kUnsupported, kCaption, window);
            return -1;
    }
    // The canvas changes only here, after the whole body was read without error.
    TakeLoaded(*loaded, canvas);
    canvas.savedUnderName = 1;
    // Header-only loading stops before the background picture is opened and before the background
    // is rebuilt.
    if (options.pictureHeaderOnly != nullptr) {
        return 0;
    }

    MImage picture;
    if (canvas.backgroundImageFlag == 1 &&
        OpenPicture(window, canvas.backgroundImagePath, picture) != 0) {
        ShowMessage("背景画像を読み込めませんでした。", kCaption, window);
        // The flag is cleared, so the rebuild below uses the background colour alone and a later
        // save stores no picture.
        canvas.backgroundImageFlag = 0;
    }
    if (canvas.canvasExists == 1) {
        // The background is rebuilt at the loaded picture's size.
        canvas.RebuildBackground(window, canvas.treeLayer.width, canvas.treeLayer.height,
                                 canvas.backgroundColour, canvas.backgroundImageFlag, picture,
                                 canvas.updateInterval, options.background);
    }
    return 0;
}

int OpenCanvas(CommandTarget* window, MCanvas& canvas, const std::string& path,
               const CanvasFileOptions& options)
{
    const MessageFile about(path);
    FileHandle file = OpenFileToRead(path);
    // Nothing is read when the file cannot be opened, so the canvas stays as it was.
    if (!file) {
        ShowMessage("ファイルのオープンに失敗しました。SaveKi", kCaption, window);
        return -1;
    }
    if (Load_QOB(window, canvas, file.get(), options) < 0) {
        return -1;
    }
    // The path is recorded only after a complete load.
    canvas.currentCanvasPath = path;
    return 0;
}
