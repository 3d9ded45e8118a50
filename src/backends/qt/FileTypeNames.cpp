/*
 * Answers only Qt's source text "Folder", from any context, with the program's own folder word
 * through ShownText. Every other text gets an empty string, so Qt falls through to the next
 * installed translator.
 */
#include "backends/qt/FileTypeNames.h"

#include <cstring>

#include "language/ShownText.h"

QString FileTypeNames::translate(const char*, const char* sourceText, const char*, int) const
{
    if (sourceText != nullptr && std::strcmp(sourceText, "Folder") == 0) {
        return QString::fromStdString(ShownText("フォルダー"));
    }
    return {};
}
