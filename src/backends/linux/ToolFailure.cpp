#include "backends/linux/ToolFailure.h"

#include "backends/linux/DesktopText.h"

namespace {

// Long enough for a tool's few lines of complaint, short enough for a message box.
constexpr std::size_t kMostReasonBytes = 400;

// The end of `text`, cut at a line start (or at a UTF-8 character start) so no character breaks.
std::string LastPart(const std::string& text)
{
    if (text.size() <= kMostReasonBytes) {
        return text;
    }
    std::size_t start = text.size() - kMostReasonBytes;
    const std::size_t line = text.find('\n', start);
    if (line != std::string::npos && line + 1 < text.size()) {
        return text.substr(line + 1);
    }
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        ++start;
    }
    return text.substr(start);
}

}  // namespace

std::string ToolFailureReason(const std::vector<std::string>& argv, const CommandResult& result)
{
    if (result.Succeeded()) {
        return "";
    }
    const std::string program = argv.empty() ? "" : argv[0];
    if (!result.started) {
        return program + " を実行できません（インストールされていないようです）。";
    }
    const std::string words = Trimmed(LastPart(Trimmed(result.errors)));
    if (!words.empty()) {
        return program + ": " + words;
    }
    if (result.exitStatus < 0) {
        return program + " が途中で止まりました（時間切れか異常終了）。";
    }
    return program + " が終了コード " + std::to_string(result.exitStatus) + " で終わりました。";
}
