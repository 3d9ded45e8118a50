/*
 * Edits mimeapps.list text line by line. The text is split into lines, and the [Default
 * Applications] group is found by an exact match of its header. The group runs until the next line
 * that starts with '['. Both edits touch only lines inside that group, then join every line back
 * with a newline after each, so a text that lacked a final newline gains one.
 */
#include "backends/linux/MimeAppsList.h"

#include <sstream>
#include <vector>

namespace {

const char kGroup[] = "[Default Applications]";

// An empty text gives no lines; the newlines themselves are dropped.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

bool IsGroupHeader(const std::string& line)
{
    return !line.empty() && line.front() == '[';
}

bool IsKeyLine(const std::string& line, const std::string& key)
{
    // The key must start the line with '=' right after it, so "text/plain" does not match a line
    // "text/plain2=...".
    return line.compare(0, key.size() + 1, key + "=") == 0;
}

// The index of the default group's header, or lines.size().
std::size_t DefaultGroup(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == kGroup) {
            return i;
        }
    }
    return lines.size();
}

// The index after the last line of the group starting at `header`.
std::size_t GroupEnd(const std::vector<std::string>& lines, std::size_t header)
{
    std::size_t end = header + 1;
    while (end < lines.size() && !IsGroupHeader(lines[end])) {
        ++end;
    }
    return end;
}

}  // namespace

std::string WithDefaultApplication(const std::string& text, const std::string& mimeType,
                                   const std::string& desktopId)
{
    std::vector<std::string> lines = Lines(text);
    const std::string entry = mimeType + "=" + desktopId + ";";
    std::size_t header = DefaultGroup(lines);
    // No group, including an empty text: the group and its one entry are appended, e.g. "" becomes
    // "[Default Applications]\ntype=id;\n".
    if (header == lines.size()) {
        lines.push_back(kGroup);
        lines.push_back(entry);
        return Joined(lines);
    }
    const std::size_t end = GroupEnd(lines, header);
    // Only the first line for the type is replaced; a later duplicate stays.
    for (std::size_t i = header + 1; i < end; ++i) {
        if (IsKeyLine(lines[i], mimeType)) {
            lines[i] = entry;
            return Joined(lines);
        }
    }
    // After the group's last non-blank line, so that a blank line before the next group stays.
    std::size_t at = end;
    // E.g. for the lines [header, "a=x;", "", "[Next]"], end is 3 and the blank line moves `at` to
    // 2, so the entry lands right after "a=x;".
    while (at > header + 1 && lines[at - 1].empty()) {
        --at;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    return Joined(lines);
}

std::string WithoutDefaultApplication(const std::string& text, const std::string& mimeType,
                                      const std::string& desktopId)
{
    std::vector<std::string> lines = Lines(text);
    const std::size_t header = DefaultGroup(lines);
    // Without the group, the text comes back exactly as given, not re-joined.
    if (header == lines.size()) {
        return text;
    }
    std::size_t end = GroupEnd(lines, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        // Only a line naming exactly this one id, with or without the trailing ';', is removed,
        // and only the first such line.
        if (lines[i] == mimeType + "=" + desktopId + ";" ||
            lines[i] == mimeType + "=" + desktopId) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            break;
        }
    }
    // A group left with nothing but blank lines is erased from its header through those blanks,
    // even when nothing was removed by this call.
    bool empty = true;
    for (std::size_t i = header + 1; i < end; ++i) {
        empty = empty && lines[i].empty();
    }
    if (empty) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                    lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return Joined(lines);
}
