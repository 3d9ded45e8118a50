#pragma once
// GVariant values in the text form gdbus prints them ("(uint32 1, [('a', <true>)], {'k': <2>})"),
// read into a plain tree: enough to pick numbers and names out of a D-Bus answer without a
// GLib dependency.
#include <optional>
#include <string>
#include <vector>

struct GVariantNode {
    enum class Kind {
        Container,  // a tuple, array or dictionary: `items` in order; a dictionary's entries
                    // are containers of key and value
        Variant,    // "<value>": the value as its one item
        String,     // `text` with its escapes undone
        Atom,       // a number, true, false or nothing: `text` as written
    };
    Kind kind = Kind::Atom;
    std::string text;
    std::vector<GVariantNode> items;

    // The item at `index` of a container, or nothing.
    const GVariantNode* Item(std::size_t index) const;
    // A dictionary's value for the string key `key` (a variant's content, unwrapped), or nothing.
    const GVariantNode* Lookup(const std::string& key) const;
    // An atom's number, or nothing.
    std::optional<double> Number() const;
};

// Nothing when `text` is not one whole value (type annotations such as "uint32" and "@a{sv}" are
// read past).
std::optional<GVariantNode> ParseGVariantText(const std::string& text);
