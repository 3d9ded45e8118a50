/*
 * Writes JSON straight to the stream as calls arrive, keeping only a stack of open levels. Prefix
 * emits the comma, spacing and key before each value; Close pops a level and restores indentation
 * for its bracket.
 */
#include "JsonWriter.h"

#include <cinttypes>

void JsonWriter::Prefix(std::string_view key)
{
    // A value at the top level gets no prefix, so the key of the outermost BeginObject is never
    // written.
    if (levels_.empty()) {
        return;
    }
    Level& level = levels_.back();
    if (!level.empty) {
        std::fputc(',', out_);
    }
    if (level.isInline) {
        if (!level.empty) {
            std::fputc(' ', out_);
        }
    } else {
        // Indentation is two spaces per open level; for example, a member inside an object nested
        // in the root gets four.
        std::fprintf(out_, "\n%*s", static_cast<int>(2 * levels_.size()), "");
    }
    level.empty = false;
    if (!level.isArray) {
        Quoted(key);
        std::fputs(": ", out_);
    }
}

void JsonWriter::Close(char bracket)
{
    const Level level = levels_.back();
    levels_.pop_back();
    // An empty container closes directly after its opening bracket, giving {} or [].
    if (!level.empty && !level.isInline) {
        std::fprintf(out_, "\n%*s", static_cast<int>(2 * levels_.size()), "");
    }
    std::fputc(bracket, out_);
}

void JsonWriter::BeginObject(std::string_view key)
{
    Prefix(key);
    std::fputc('{', out_);
    levels_.push_back({false, false, true});
}

void JsonWriter::EndObject()
{
    Close('}');
}

void JsonWriter::BeginArray(std::string_view key, Layout layout)
{
    Prefix(key);
    std::fputc('[', out_);
    levels_.push_back({true, layout == Layout::Inline, true});
}

void JsonWriter::EndArray()
{
    Close(']');
}

void JsonWriter::Number(std::string_view key, std::int64_t value)
{
    Prefix(key);
    std::fprintf(out_, "%" PRId64, value);
}

void JsonWriter::String(std::string_view key, std::string_view value)
{
    Prefix(key);
    Quoted(value);
}

void JsonWriter::Bool(std::string_view key, bool value)
{
    Prefix(key);
    std::fputs(value ? "true" : "false", out_);
}

void JsonWriter::Finish()
{
    std::fputc('\n', out_);
    std::fflush(out_);
}

void JsonWriter::Quoted(std::string_view text)
{
    std::fputc('"', out_);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            std::fputc('\\', out_);
            std::fputc(c, out_);
        } else if (byte < 0x20) {
            std::fprintf(out_, "\\u%04x", byte);
        } else {
            std::fputc(c, out_);
        }
    }
    std::fputc('"', out_);
}
