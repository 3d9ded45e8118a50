/*
 * Accepts a path only when its first 16 bytes can be read and start with the 14-character tree
 * magic, and shows an error message owned by the window otherwise. Dropped files pass through the
 * same check.
 */
#include "canvas/TreeFileCheck.h"

#include <cstring>

#include "imaging/FileHandle.h"
#include "platform/MessageFile.h"
#include "platform/Platform.h"

namespace {
constexpr char kTreeMagic[] = "velmoranoki_ki";  // the first 14 bytes of a tree file
constexpr std::size_t kHeadBytes = 16;
}  // namespace

int Load_KI_QOB(CommandTarget* window, const std::string& path)
{
    const MessageFile about(path);
    FileHandle file = OpenFileToRead(path);
    if (!file) {
        ShowMessage("ファイルのオープンに失敗しました。Load_KI_QOB", "エラー", window);
        return -1;
    }
    char head[kHeadBytes];
    // A file shorter than 16 bytes is refused even if it starts with the magic; the comparison
    // uses sizeof minus 1 so that the literal's terminating zero is left out.
    const bool whole = std::fread(head, 1, kHeadBytes, file.get()) == kHeadBytes;
    if (!whole || std::memcmp(head, kTreeMagic, sizeof kTreeMagic - 1) != 0) {
        ShowMessage("このファイルには対応していません。Load_KI_QOB", "エラー", window);
        return -1;
    }
    return 1;
}

int AcceptDroppedFile(CommandTarget* window, const std::vector<std::string>& droppedPaths,
                      std::string& out)
{
    // An empty drop returns 0 with no message, and `out` is written only on success.
    if (droppedPaths.empty() || Load_KI_QOB(window, droppedPaths.front()) != 1) {
        return 0;
    }
    out = droppedPaths.front();
    return 1;
}
