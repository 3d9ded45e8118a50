// Tree files for `info` and `convert`.
#include <cerrno>
#include <cstring>

#include "CliPlatform.h"
#include "InfoKinds.h"
#include "JsonWriter.h"
#include "TreeJson.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/FileHandle.h"
#include "parts/RecordFields.h"

namespace {

// Where the program items start in a tree file (docs/formats/tree-file.md): after the file name
// field in version 0.2, 260 bytes earlier in older files, which have none.
constexpr long kVersionOffset = 15;
constexpr long kItemsOffset = 745;
constexpr long kItemsOffsetBeforeFileName = 485;

// The reader gives item lengths a random change; `info` shows the lengths the file holds, so the
// items are read once more as stored. The tree keeps the reader's items if that fails.
void UseStoredItems(std::FILE* file, MTree& tree)
{
    float version = 0;
    if (std::fseek(file, kVersionOffset, SEEK_SET) != 0 ||
        std::fread(&version, sizeof version, 1, file) != 1) {
        return;
    }
    const long offset =
        static_cast<double>(version) >= 0.2 ? kItemsOffset : kItemsOffsetBeforeFileName;
    std::vector<MGrowItem> stored(tree.items.size());
    if (std::fseek(file, offset, SEEK_SET) != 0) {
        return;
    }
    for (MGrowItem& item : stored) {
        std::int32_t fields[10];
        if (!ReadInt32s(file, fields)) {
            return;
        }
        item = {fields[0], fields[1], fields[2], fields[3], fields[4],
                fields[5], fields[6], fields[7], fields[8], fields[9]};
    }
    tree.items = std::move(stored);
}

}  // namespace

int DescribeTreeFile(const std::string& path, JsonWriter* json)
{
    FileHandle file = OpenStream(path, "rb");
    if (!file) {
        ReportError(path, std::strerror(errno));
        return -1;
    }
    MTree tree;
    const int result = ReadKiRecord(tree, nullptr, file.get());
    if (result == 0 && json != nullptr) {
        UseStoredItems(file.get(), tree);
        DescribeTree(tree, *json);
    }
    return result;
}
