/*
 * Converts file paths to and from the text forms that desktop tools read and write:
 * percent-encoded file URIs, quoted GVariant strings, and a strict byte check for paths left
 * unquoted. The helpers test ASCII bytes directly, so the locale has no effect. PathOfUri reads
 * back what FileUri writes for an absolute path, and ParseGVariantString reads back what
 * GVariantString writes.
 */
#include "backends/linux/DesktopText.h"

#include <string_view>

namespace {

// ASCII only, whatever the locale says.
bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsUnreserved(char c)
{
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string FileUri(const std::string& absolutePath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(ch)) {
            uri += ch;
        } else {
            uri += '%';
            // Each byte becomes two hex digits, high half first. Example: a space, 0x20, becomes
            // "%20", and byte 0xC3 becomes "%C3".
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::optional<std::string> PathOfUri(const std::string& uri)
{
    if (!uri.empty() && uri[0] == '/') {
        return uri;
    }
    const std::string scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0) {
        return std::nullopt;
    }
    // "file://host/path": only the local forms (no host, or localhost) name a file here.
    std::string rest = uri.substr(scheme.size());
    if (rest.compare(0, 9, "localhost") == 0) {
        rest.erase(0, 9);
    }
    if (rest.empty() || rest[0] != '/') {
        return std::nullopt;
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A '%' that is not followed by two hex digits is kept as it is, so "/50%" passes through
        // unchanged.
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::string GVariantString(const std::string& text)
{
    std::string literal = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') {
            literal += '\\';
        }
        literal += c;
    }
    return literal + "'";
}

std::optional<std::string> ParseGVariantString(const std::string& output)
{
    // Text before the first quote mark, such as a type word, is skipped, and the literal closes
    // only on the same mark that opened it.
    const std::size_t start = output.find_first_of("'\"");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const char quote = output[start];
    std::string text;
    for (std::size_t i = start + 1; i < output.size(); ++i) {
        // A backslash keeps the next byte verbatim, so "\n" in the literal gives the letter n, not
        // a line end.
        if (output[i] == '\\' && i + 1 < output.size()) {
            text += output[++i];
        } else if (output[i] == quote) {
            return text;
        } else {
            text += output[i];
        }
    }
    // A literal whose closing quote never comes gives nothing.
    return std::nullopt;
}

bool IsPlainPath(const std::string& path)
{
    for (const char ch : path) {
        if (!IsAsciiAlnum(ch) && std::string_view("/._-+@=%:").find(ch) == std::string::npos) {
            return false;
        }
    }
    // An empty path is not plain, even though it holds no refused byte.
    return !path.empty();
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    // Example: "  a b\n" gives "a b"; blanks inside the text are kept.
    return text.substr(first, last - first + 1);
}
