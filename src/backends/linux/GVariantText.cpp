/*
 * Parses GVariant's text format into a tree of GVariantNode values. Reader walks the text once
 * with a single cursor, choosing by the first character among sequences, dictionaries, variants,
 * strings and bare words, and recursing with a depth count. Numbers, booleans and other bare words
 * stay as Atom text: Number converts them on demand, while Item and Lookup walk containers. Type
 * annotations are skipped, not checked.
 */
#include "backends/linux/GVariantText.h"

#include <cstdlib>
#include <cstring>

namespace {

// Deeper nesting than any answer read here: a bound for hostile text.
constexpr int kMostDepth = 64;

// Type words that may stand before a value, as in "uint32 5"; the word is dropped and the value
// after it is read.
const char* const kTypeWords[] = {"boolean", "byte",       "int16",    "uint16", "int32",
                                  "uint32",  "int64",      "uint64",   "handle", "double",
                                  "string",  "objectpath", "signature"};

bool IsTypeWord(const std::string& word)
{
    for (const char* type : kTypeWords) {
        if (word == type) {
            return true;
        }
    }
    return false;
}

class Reader {
public:
    // Reader keeps only a reference to the text, so the text must outlive it; ParseGVariantText
    // uses it within a single expression.
    explicit Reader(const std::string& text) : text_(text) {}

    std::optional<GVariantNode> Whole()
    {
        // The value must cover the whole text apart from blanks. Example: "1 2" fails, because the
        // cursor stops after "1".
        std::optional<GVariantNode> value = Value(0);
        SkipBlanks();
        if (!value || at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void SkipBlanks()
    {
        while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) != nullptr) {
            ++at_;
        }
    }

    bool Take(char c)
    {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    std::optional<GVariantNode> Value(int depth)
    {
        SkipBlanks();
        // Every nested value adds one to the depth, so text nested more than kMostDepth deep fails
        // instead of exhausting the stack.
        if (depth > kMostDepth || at_ >= text_.size()) {
            return std::nullopt;
        }
        const char c = text_[at_];
        if (c == '(') {
            return Sequence(depth, ')');
        }
        if (c == '[') {
            return Sequence(depth, ']');
        }
        if (c == '{') {
            return Dictionary(depth);
        }
        if (c == '<') {
            ++at_;
            std::optional<GVariantNode> inner = Value(depth + 1);
            if (!inner || !Take('>')) {
                return std::nullopt;
            }
            // A variant node holds exactly one item, its content; Lookup relies on this when it
            // unwraps a value.
            return GVariantNode{GVariantNode::Kind::Variant, "", {std::move(*inner)}};
        }
        if (c == '\'' || c == '"') {
            return String();
        }
        // Example: b'abc' reads as the string "abc", but a word starting with b, such as "bar",
        // falls through to Word.
        if (c == 'b' && at_ + 1 < text_.size() &&
            (text_[at_ + 1] == '\'' || text_[at_ + 1] == '"')) {
            ++at_;  // a byte string reads as a string
            return String();
        }
        if (c == '@') {
            // "@a{sv} {}": the type of what follows.
            while (at_ < text_.size() && std::strchr(" \t\r\n", text_[at_]) == nullptr) {
                ++at_;
            }
            return Value(depth + 1);
        }
        // Word stops at delimiters, so "true," yields "true" and leaves the comma for Sequence.
        const std::string word = Word();
        if (word.empty()) {
            return std::nullopt;
        }
        if (IsTypeWord(word)) {
            return Value(depth + 1);
        }
        return GVariantNode{GVariantNode::Kind::Atom, word, {}};
    }

    // Items separated by commas up to `close` (a trailing comma allowed: "(1,)").
    std::optional<GVariantNode> Sequence(int depth, char close)
    {
        ++at_;
        GVariantNode node{GVariantNode::Kind::Container, "", {}};
        if (Take(close)) {
            return node;
        }
        do {
            SkipBlanks();
            // This check allows a trailing comma. Example: in "(1,)" the comma is taken, the ')'
            // ends the loop, and the result is a container with one item.
            if (at_ < text_.size() && text_[at_] == close) {
                break;
            }
            std::optional<GVariantNode> item = Value(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            node.items.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(close)) {
            return std::nullopt;
        }
        return node;
    }

    // "{key: value, ...}", each entry a container of key and value; also a lone entry "{k, v}".
    std::optional<GVariantNode> Dictionary(int depth)
    {
        ++at_;
        GVariantNode node{GVariantNode::Kind::Container, "", {}};
        if (Take('}')) {
            return node;
        }
        do {
            std::optional<GVariantNode> key = Value(depth + 1);
            if (!key) {
                return std::nullopt;
            }
            // Example: "{'a': 1}" gives a container holding one two-item entry. "{'a', 1}" returns
            // the entry itself, not a dictionary holding it.
            if (!Take(':')) {
                // A lone dictionary entry: key, value.
                if (!Take(',')) {
                    return std::nullopt;
                }
                std::optional<GVariantNode> value = Value(depth + 1);
                if (!value || !Take('}')) {
                    return std::nullopt;
                }
                return GVariantNode{
                    GVariantNode::Kind::Container, "", {std::move(*key), std::move(*value)}};
            }
            std::optional<GVariantNode> value = Value(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            node.items.push_back(GVariantNode{
                GVariantNode::Kind::Container, "", {std::move(*key), std::move(*value)}});
        } while (Take(','));
        if (!Take('}')) {
            return std::nullopt;
        }
        return node;
    }

    std::optional<GVariantNode> String()
    {
        const char quote = text_[at_++];
        std::string decoded;
        while (at_ < text_.size() && text_[at_] != quote) {
            char c = text_[at_++];
            if (c == '\\' && at_ < text_.size()) {
                c = text_[at_++];
                // Pairs of an escape letter and the control character it stands for. Any other
                // escaped byte, such as ' or \, stands for itself, so 'a\'b' gives a'b.
                const char* escapes = "n\nt\tr\rb\bf\fv\va\a";
                for (const char* e = escapes; *e != '\0'; e += 2) {
                    if (c == e[0]) {
                        c = e[1];
                        break;
                    }
                }
            }
            decoded += c;
        }
        // Running out of text before the closing quote fails the string.
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        ++at_;
        return GVariantNode{GVariantNode::Kind::String, decoded, {}};
    }

    // Letters, digits and what numbers hold, up to a blank or a delimiter.
    std::string Word()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && std::strchr(" \t\r\n,:()[]{}<>'\"", text_[at_]) == nullptr) {
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

const GVariantNode* GVariantNode::Item(std::size_t index) const
{
    // Only Container and Variant nodes have items; an index past the end also gives null.
    return kind != Kind::String && kind != Kind::Atom && index < items.size() ? &items[index]
                                                                              : nullptr;
}

const GVariantNode* GVariantNode::Lookup(const std::string& key) const
{
    if (kind != Kind::Container) {
        return nullptr;
    }
    for (const GVariantNode& entry : items) {
        const GVariantNode* name = entry.Item(0);
        const GVariantNode* value = entry.Item(1);
        // An entry counts only when it has exactly two items and a string key, and the first match
        // wins when a key is repeated.
        if (name != nullptr && value != nullptr && entry.items.size() == 2 &&
            name->kind == Kind::String && name->text == key) {
            // A variant value is unwrapped one level. Example: in "{'is-current': <true>}",
            // Lookup("is-current") gives the Atom "true".
            return value->kind == Kind::Variant ? &value->items[0] : value;
        }
    }
    return nullptr;
}

std::optional<double> GVariantNode::Number() const
{
    if (kind != Kind::Atom || text.empty()) {
        return std::nullopt;
    }
    // strtod reads hexadecimal bytes ("0x1f") too.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word must be consumed, so "true" or "1.5px" give nothing, while "0x1f" reads as
    // 31.
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<GVariantNode> ParseGVariantText(const std::string& text)
{
    return Reader(text).Whole();
}
