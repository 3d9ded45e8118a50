#pragma once
// A small writer of one JSON document to a stream, indented two spaces per level. Arrays marked
// Inline keep their scalar elements on one line (the ten numbers of a program item). The caller
// pairs every Begin with its End; inside an object every value carries a key, inside an array none.
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    enum class Layout { Block, Inline };

    explicit JsonWriter(std::FILE* out) : out_(out) {}

    void BeginObject(std::string_view key = {});
    void EndObject();
    void BeginArray(std::string_view key, Layout layout = Layout::Block);
    void EndArray();

    void Number(std::string_view key, std::int64_t value);
    void String(std::string_view key, std::string_view value);  // UTF-8
    void Bool(std::string_view key, bool value);
    // An element of the current array.
    void Number(std::int64_t value) { Number({}, value); }

    // Ends the document with a line break.
    void Finish();

private:
    struct Level {
        bool isArray = false;
        bool isInline = false;
        bool empty = true;
    };

    // The separator, line break, indentation and key before a value.
    void Prefix(std::string_view key);
    void Close(char bracket);
    void Quoted(std::string_view text);

    std::FILE* out_;
    std::vector<Level> levels_;
};
