/*
 * Splits a command's words into plain arguments and option values checked against a table of
 * OptionSpec, and adds the number, path and extension helpers the commands apply to those values.
 * Parse fills values_ and plain_ in one pass and stops at the first usage error; Value and Values
 * then read values_, keyed by the option's full name.
 */
#include "CliArguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace {

const OptionSpec* FindOption(std::span<const OptionSpec> options, const std::string& name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionSpec& spec) { return spec.name == name; });
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

bool CliArguments::Parse(std::span<const std::string> args, std::span<const OptionSpec> options,
                         std::string& error)
{
    bool onlyPlain = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // A word shorter than two characters, such as a lone "-", is plain, and so is every word
        // after "--".
        if (onlyPlain || word.size() < 2 || word[0] != '-') {
            plain_.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyPlain = true;
            continue;
        }
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        // The name is cut at the first '=', and "-h" is looked up as "--help", so both spellings
        // land under one key and count together as a repeat.
        const OptionSpec* spec = FindOption(options, name == "-h" ? "--help" : name);
        if (spec == nullptr) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (values_.count(spec->name) != 0 && !spec->repeatable) {
            error = "option '" + spec->name + "' given twice";
            return false;
        }
        std::string value;
        if (!spec->takesValue) {
            if (equals != std::string::npos) {
                error = "option '" + spec->name + "' takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken even when it starts with a dash: "--seed --help" gives --seed
            // the value "--help".
            value = args[++i];
        } else {
            error = "option '" + spec->name + "' needs a value";
            return false;
        }
        // A flag stores an empty string, so Has sees it and every stored vector holds at least one
        // entry, which front() in Value relies on.
        values_[spec->name].push_back(value);
    }
    return true;
}

std::optional<std::string> CliArguments::Value(const std::string& option) const
{
    const auto found = values_.find(option);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second.front();
}

std::vector<std::string> CliArguments::Values(const std::string& option) const
{
    const auto found = values_.find(option);
    return found == values_.end() ? std::vector<std::string>() : found->second;
}

std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t low,
                                         std::int64_t high)
{
    std::string_view digits = text;
    int base = 10;
    // "0x" alone has nothing after the prefix, so it stays decimal and fails at the 'x'.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::int64_t value = 0;
    const auto [end, status] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // A number beyond int64 gives a non-zero status, and trailing text such as "12px" leaves end
    // short of the text's end.
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size() ||
        value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // If the absolute path cannot be formed, the path comes back as given; otherwise
    // lexically_normal drops "." and "a/.." parts.
    return error ? path : absolute.lexically_normal().string();
}

std::string LowerExtension(const std::string& path)
{
    // Only the last dot counts: "a.tar.GZ" gives ".gz", and a name such as ".profile" has no
    // extension.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}
