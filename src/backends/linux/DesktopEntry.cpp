/*
 * Builds desktop-entry text for the program. ExecArgument turns a file path into one quoted Exec
 * argument, or refuses it. DocumentDesktopEntry wraps that argument with a document type's
 * comment, icon and MIME type, giving an entry that takes one file.
 */
#include "backends/linux/DesktopEntry.h"

std::optional<std::string> ExecArgument(const std::string& program)
{
    std::string quoted = "\"";
    for (const char c : program) {
        // Bytes below 0x20 include the line break, which would end the Exec line early; DEL is
        // refused with them.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return std::nullopt;
        }
        switch (c) {
            case '"':
            case '`':
            case '$':
                quoted += '\\';
                quoted += c;
                break;
            case '\\':
                // Example: the path a\b is written as "a\\\\b", with four backslashes: one
                // doubling comes from the quoting rule, the other from the entry's string escapes.
                quoted += "\\\\\\\\";
                break;
            case '%':
                // Example: "100%" becomes "100%%", so the launcher does not read "%" followed by a
                // letter as a field code.
                quoted += "%%";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

std::optional<std::string> DocumentDesktopEntry(const DocumentType& type,
                                                const std::string& program)
{
    const std::optional<std::string> exec = ExecArgument(program);
    if (!exec) {
        return std::nullopt;
    }
    // The type's comment, icon and MIME type go in unescaped, so they must hold no line break. The
    // MimeType list ends with ';', as that key's list syntax requires.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=sylvoseer\n"
           "Comment=Opens a " +
           type.comment +
           "\n"
           "Exec=" +
           *exec +
           " %f\n"
           "Icon=" +
           type.iconName +
           "\n"
           "MimeType=" +
           type.mimeType +
           ";\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}
