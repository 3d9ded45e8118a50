#include "engine/TreeFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/MTree.h"
#include "imaging/AtomicFile.h"
#include "imaging/CompressedBlocks.h"
#include "imaging/FileHandle.h"
#include "imaging/Random.h"
#include "imaging/StreamBytes.h"
#include "imaging/WriteFailure.h"
#include "parts/RecordFields.h"
#include "platform/ChosenFolder.h"
#include "platform/FileDialogService.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"
#include "platform/SaveFileName.h"
#include "platform/TextEncoding.h"

namespace {

constexpr std::string_view kMagic{"velmoranoki_ki\0", 15};
constexpr std::size_t kMagicCompared = 14;
// The written version, 0.2 as a 32-bit float (bytes CD CC 4C 3E). The readers compare the float,
// widened, with the double constants, so the stored 0.2 (slightly above the double 0.2) counts as
// 0.2 and the stored 0.1 as 0.1.
constexpr float kVersion = 0.2F;
constexpr std::size_t kTextField = MTree::kTextFieldBytes;
constexpr std::size_t kGapAfterNames = 41;     // before LoopRate
constexpr std::size_t kGapAfterNameOnly = 45;  // files older than 0.1
constexpr std::size_t kGapBeforeItems = 100;   // after programPos
constexpr std::int64_t kItemBytes = sizeof(MGrowItem);
constexpr std::size_t kBlockHeaderImage = 12;
constexpr std::size_t kBlockHeaderPlane = 8;

const std::string kCaption = "エラー";
const std::string kOpenFailedSave = "ファイルのオープンに失敗しました。SaveKi";
const std::string kWriteFailedSave = "ファイルの書き込みに失敗しました。SaveKi";
const std::string kOpenFailedLoad = "ファイルのオープンに失敗しました。LoadKi";
const std::string kUnsupported = "このファイルには対応していません。LoadKi";
const std::string kNotTreeFile = "このファイルはKIファイルではありません。LoadKi";
const std::string kTooNew =
    "このKIファイルを読み込むには、本体のバージョンアップが必要です。LoadKi";

std::string gCurrentPath;
std::string gCurrentName;

// Writes the record's fields in order; after the first refused write nothing more is attempted.
class FieldWriter {
public:
    explicit FieldWriter(std::FILE* file) : file_(file) {}

    void Bytes(const void* bytes, std::size_t n)
    {
        ok_ = ok_ && std::fwrite(bytes, 1, n, file_) == n;
    }
    void Byte(std::uint8_t value) { Bytes(&value, 1); }
    void Int(std::int32_t value) { ok_ = ok_ && WriteInt32s(file_, std::span(&value, 1)); }
    void Zeros(std::size_t n) { ok_ = ok_ && WriteZeros(file_, n); }
    // The bytes up to the first NUL (at most 259, so that a terminator always fits), then zeros
    // to the field's size.
    void Text(const std::string& text)
    {
        std::array<char, kTextField> field{};
        const std::size_t n = std::min({text.find('\0'), text.size(), kTextField - 1});
        std::copy_n(text.begin(), n, field.begin());
        Bytes(field.data(), field.size());
    }
    bool ok() const { return ok_; }

private:
    std::FILE* file_;
    bool ok_ = true;
};

// Reads the record's fields in order; once the stream has ended every later read fails too.
class FieldReader {
public:
    explicit FieldReader(std::FILE* file) : file_(file) {}

    void Bytes(void* bytes, std::size_t n) { ok_ = ok_ && std::fread(bytes, 1, n, file_) == n; }
    void Byte(std::uint8_t& value) { Bytes(&value, 1); }
    void Int(std::int32_t& value) { ok_ = ok_ && ReadInt32s(file_, std::span(&value, 1)); }
    void Uint(std::uint32_t& value)
    {
        std::int32_t v = 0;
        Int(v);
        value = static_cast<std::uint32_t>(v);
    }
    void Skip(std::size_t n) { ok_ = ok_ && SkipBytes(file_, n); }
    void Text(std::string& text)
    {
        std::array<char, kTextField> field{};
        Bytes(field.data(), field.size());
        text.assign(field.begin(), std::find(field.begin(), field.end() - 1, '\0'));
    }
    void Fail() { ok_ = false; }
    bool ok() const { return ok_; }
    std::FILE* file() const { return file_; }

private:
    std::FILE* file_;
    bool ok_ = true;
};

void WriteItem(FieldWriter& out, const MGrowItem& item)
{
    for (const std::int32_t field :
         {item.op, item.angle, item.length, item.parent, item.branchParam, item.partParam,
          item.partAngle, item.loopStart, item.endX, item.endY}) {
        out.Int(field);
    }
}

void ReadItem(FieldReader& in, MGrowItem& item)
{
    for (std::int32_t* field :
         {&item.op, &item.angle, &item.length, &item.parent, &item.branchParam, &item.partParam,
          &item.partAngle, &item.loopStart, &item.endX, &item.endY}) {
        in.Int(*field);
    }
}

// A slot without images is written as an empty part, so the record stays readable.
int WritePart(const MTree& tree, PartSlot slot, std::FILE* file)
{
    const MPartImage* part = tree.SlotImage(slot);
    return part != nullptr ? part->WritePartRecord(file) : MPartImage{}.WritePartRecord(file);
}

// The items are appended as they arrive, so the program never holds more than the file gave; a
// count the rest of the file cannot hold is refused before anything is read.
void ReadProgram(FieldReader& in, std::uint32_t count, MTree& tree)
{
    const auto left = BytesLeft(in.file());
    if (left && static_cast<std::int64_t>(count) * kItemBytes > *left) {
        in.Fail();
        return;
    }
    tree.ClearProgram();
    tree.hasHanaItem = 0;
    tree.hasHappaItem = 0;
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        MGrowItem item;
        ReadItem(in, item);
        tree.AppendItem(item);
        tree.hasHanaItem |= item.op == OpFlower ? 1 : 0;
        tree.hasHappaItem |= item.op == OpLeaf ? 1 : 0;
    }
}

// Each item after the first with a positive length moves by up to its variety - 1 either way,
// never below 1. The sign is drawn before the magnitude; a variety of 0 or less still draws the
// sign and adds nothing.
void JitterLengths(MTree& tree)
{
    for (std::size_t i = 1; i < tree.items.size(); ++i) {
        MGrowItem& item = tree.items[i];
        if (item.length <= 0) {
            continue;
        }
        const std::int64_t sign = (NextRandom() & 1) != 0 ? 1 : -1;
        const std::int32_t variety =
            item.op == OpBranch ? tree.EdaLenVariety : tree.BuhinLenVariety;
        const std::int64_t r = variety > 0 ? NextRandom() % variety : 0;
        item.length = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            item.length + sign * r, 1, std::numeric_limits<std::int32_t>::max()));
    }
}

// A block header of zeros is the written form of an empty picture or mask, which the block
// reader consumes and refuses; any other header must start a block that decodes, or the record
// is damaged.
template <class ReadFn>
void ReadBlock(FieldReader& in, std::size_t headerBytes, ReadFn read)
{
    std::FILE* file = in.file();
    const off_t at = ::ftello(file);
    std::array<std::uint8_t, kBlockHeaderImage> header{};
    in.Bytes(header.data(), headerBytes);
    if (!in.ok() || at < 0) {
        in.Fail();
        return;
    }
    const auto end = header.begin() + static_cast<std::ptrdiff_t>(headerBytes);
    if (std::all_of(header.begin(), end, [](std::uint8_t b) { return b == 0; })) {
        return;
    }
    if (::fseeko(file, at, SEEK_SET) != 0 || read(file) < 0) {
        in.Fail();
    }
}

// The part record (docs/formats/part-record.md) with every step checked.
void ReadPart(FieldReader& in, MPartImage& part)
{
    in.Skip(20);
    for (std::int32_t* field : {&part.alphaLevel, &part.rootX, &part.rootY, &part.bgR, &part.bgG,
                                &part.bgB, &part.brightShift, &part.hueShift, &part.satShift,
                                &part.brightJitter, &part.hueJitter, &part.satJitter}) {
        in.Int(*field);
    }
    ReadBlock(in, kBlockHeaderImage, [&](std::FILE* f) { return ReadImageBlock(part.image, f); });
    ReadBlock(in, kBlockHeaderPlane, [&](std::FILE* f) { return ReadPlaneBlock(part.mask, f); });
}

// Everything after the version, into `tree`. Reading stops at the first field the stream cannot
// give; the result tells whether all of it was there.
bool ReadBody(FieldReader& in, double version, MTree& tree)
{
    in.Text(tree.name);
    if (version >= 0.2) {
        in.Text(tree.fileName);
    }
    in.Skip(version >= 0.1 ? kGapAfterNames : kGapAfterNameOnly);
    in.Int(tree.LoopRate);
    in.Byte(tree.HeniFlag);
    if (version >= 0.1) {
        in.Int(tree.EdaLenVariety);
    }
    for (std::int32_t* field :
         {&tree.Type, &tree.GrowSpeed, &tree.StepOfPosition, &tree.StepVariance, &tree.SpreadRate,
          &tree.SpreadNumRate, &tree.HeniRate, &tree.BuhinLenVariety, &tree.status}) {
        in.Int(*field);
    }
    if (version < 0.1) {
        tree.EdaLenVariety = tree.BuhinLenVariety;
    }
    std::uint32_t itemCount = 0;
    in.Uint(itemCount);
    in.Int(tree.startX);
    in.Int(tree.startY);
    in.Bytes(tree.partHeld.data(), tree.partHeld.size());
    in.Uint(tree.programPos);
    in.Skip(kGapBeforeItems);
    if (in.ok() && itemCount > 0) {
        ReadProgram(in, itemCount, tree);
    }
    if (!in.ok()) {
        return false;
    }
    JitterLengths(tree);
    if (tree.Eda.ReadWalkerRecord(in.file()) < 0) {
        return false;
    }
    for (const PartSlot slot :
         {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa, PartSlot::Eda}) {
        tree.AllocPartSlot(slot, 1);
    }
    ReadPart(in, *tree.SlotImage(PartSlot::Hana));
    ReadPart(in, *tree.SlotImage(PartSlot::Tsubomi));
    ReadPart(in, *tree.SlotImage(PartSlot::Happa));
    if (tree.Eda.drawMode == MWalker::kStampMode) {
        ReadPart(in, *tree.SlotImage(PartSlot::Eda));
    }
    return in.ok();
}

// Magic and version. 0, or a refusal code after its message.
int ReadHeader(FieldReader& in, CommandTarget* owner, float& version)
{
    std::array<char, kMagic.size()> magic{};
    in.Bytes(magic.data(), magic.size());
    if (!in.ok()) {
        ShowMessage(kUnsupported, kCaption, owner);
        return kKiUnsupported;
    }
    if (!std::equal(magic.begin(), magic.begin() + kMagicCompared, kMagic.begin())) {
        ShowMessage(kNotTreeFile, kCaption, owner);
        return kKiNotTreeFile;
    }
    std::int32_t bits = 0;
    in.Int(bits);
    version = std::bit_cast<float>(bits);
    if (!in.ok()) {
        ShowMessage(kUnsupported, kCaption, owner);
        return kKiUnsupported;
    }
    if (version > kVersion) {
        ShowMessage(kTooNew, kCaption, owner);
        return kKiTooNew;
    }
    return 0;
}

// Both spellings of the extension: Linux file systems tell them apart.
const FileFilter kTreeFilter{"Ki (*.KI)", "*.ki;*.KI"};

FileDialogRequest TreeDialogRequest(std::string title, CommandTarget* owner,
                                    const std::string& folder)
{
    FileDialogRequest request;
    request.title = std::move(title);
    request.filters = {kTreeFilter};
    request.filterIndex = 1;
    request.initialFolder = folder;
    request.options = kHideReadOnly | kOverwritePrompt;
    request.owner = owner;
    return request;
}

// The name a save dialog proposes: the tree's file name, else its name, else "default", with
// the tree-file extension; a '/' cannot be part of a file name.
std::string ProposedTreeFileName(const MTree& tree)
{
    std::string name = Cp932ToUtf8(!tree.fileName.empty() ? tree.fileName : tree.name);
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string completed = CompleteSaveName(name, kTreeFilter);
    return completed.empty() ? "default.ki" : completed;
}

}  // namespace

int WriteKiRecord(const MTree& tree, CommandTarget* /*owner*/, std::FILE* file)
{
    FieldWriter out(file);
    out.Bytes(kMagic.data(), kMagic.size());
    out.Int(std::bit_cast<std::int32_t>(kVersion));
    out.Text(tree.name);
    out.Text(tree.fileName);
    out.Zeros(kGapAfterNames);
    out.Int(tree.LoopRate);
    out.Byte(tree.HeniFlag);
    for (const std::int32_t field :
         {tree.EdaLenVariety, tree.Type, tree.GrowSpeed, tree.StepOfPosition, tree.StepVariance,
          tree.SpreadRate, tree.SpreadNumRate, tree.HeniRate, tree.BuhinLenVariety, tree.status,
          static_cast<std::int32_t>(tree.itemCount()), tree.startX, tree.startY}) {
        out.Int(field);
    }
    out.Bytes(tree.partHeld.data(), tree.partHeld.size());
    out.Int(static_cast<std::int32_t>(tree.programPos));
    out.Zeros(kGapBeforeItems);
    for (const MGrowItem& item : tree.items) {
        WriteItem(out, item);
    }
    if (!out.ok() || tree.Eda.WriteWalkerRecord(file) < 0) {
        return -1;
    }
    int result = 0;
    for (const PartSlot slot : {PartSlot::Hana, PartSlot::Tsubomi, PartSlot::Happa}) {
        result |= WritePart(tree, slot, file);
    }
    if (tree.Eda.drawMode == MWalker::kStampMode) {
        result |= WritePart(tree, PartSlot::Eda, file);
    }
    return result < 0 ? -1 : 0;
}

int ReadKiRecord(MTree& tree, CommandTarget* owner, std::FILE* file)
{
    FieldReader in(file);
    float version = 0;
    if (const int refused = ReadHeader(in, owner, version); refused < 0) {
        return refused;
    }
    // The record is read into a fresh tree holding what a record may leave alone (an older
    // file's fileName, the item flags of an empty program, a stamping walker's brush), which
    // replaces the tree only when the whole record was there.
    // Constructing a walker draws its default brush from the program's generator; the state is
    // put back so that a read makes exactly the draws of its jitter and its brush.
    MTree fresh = WithoutDraws([] { return MTree(); });
    fresh.fileName = tree.fileName;
    fresh.hasHanaItem = tree.hasHanaItem;
    fresh.hasHappaItem = tree.hasHappaItem;
    fresh.Eda = tree.Eda;
    if (!ReadBody(in, version, fresh)) {
        ShowMessage(kUnsupported, kCaption, owner);
        return kKiUnsupported;
    }
    tree = std::move(fresh);
    return 0;
}

int SaveKi(const MTree& tree, CommandTarget* owner, const std::string& path)
{
    const MessageFile about(path);
    AtomicFile out(path);
    if (!out.IsOpen()) {
        ShowMessage(WithWriteFailureReason(kOpenFailedSave, out.Error()), kCaption, owner);
        return -1;
    }
    if (WriteKiRecord(tree, owner, out.Stream()) < 0 || !out.Commit()) {
        ShowMessage(WithWriteFailureReason(kWriteFailedSave, out.Error()), kCaption, owner);
        return -1;
    }
    return 0;
}

int LoadKi(MTree& tree, CommandTarget* owner, const std::string& path)
{
    const MessageFile about(path);
    const FileHandle file = OpenFileToRead(path);
    if (!file) {
        ShowMessage(kOpenFailedLoad, kCaption, owner);
        return -1;
    }
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
    const std::string filePart = full.filename().string();
    // The record keeps this name unless it stores its own (version 0.2).
    std::string previousName = std::exchange(tree.fileName, Utf8ToCp932(filePart));
    if (ReadKiRecord(tree, owner, file.get()) < 0) {
        tree.fileName = std::move(previousName);
        return -1;
    }
    gCurrentPath = full.string();
    gCurrentName = filePart;
    return 0;
}

int SaveTreeDialog(const MTree& tree, CommandTarget* owner, std::string& folder)
{
    FileDialogRequest request = TreeDialogRequest("樹を保存する", owner, folder);
    request.initialName = ProposedTreeFileName(tree);
    const FileDialogResult chosen = Platform().fileDialogs->SaveFile(request);
    if (!chosen.accepted) {
        return -1;
    }
    SaveKi(tree, owner, chosen.path);
    EnterChosenFolder(chosen.path, folder);
    return 0;
}

int OpenTreeDialog(MTree& tree, CommandTarget* owner, std::string& folder)
{
    const FileDialogResult chosen =
        Platform().fileDialogs->OpenFile(TreeDialogRequest("樹ファイルを開く", owner, folder));
    if (!chosen.accepted) {
        return -1;
    }
    LoadKi(tree, owner, chosen.path);
    EnterChosenFolder(chosen.path, folder);
    return 0;
}

const std::string& CurrentTreeFilePath()
{
    return gCurrentPath;
}

const std::string& CurrentTreeFileName()
{
    return gCurrentName;
}
