#pragma once
// The command line of one sylvoseer-cli command: options ("--name VALUE" or "--name=VALUE",
// each at most once unless it is repeatable), plain arguments, and "--" after which everything is
// a plain argument.
// Every file argument is made absolute at once, because the program later changes its current
// directory to the program folder and the part library.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct OptionSpec {
    std::string name;  // with the dashes: "--seed"
    bool takesValue = true;
    bool repeatable = false;  // may be given more than once; Values() keeps every value in order
};

class CliArguments {
public:
    // Parses `args` (the words after the command name). False with `error` set on a usage error.
    bool Parse(std::span<const std::string> args, std::span<const OptionSpec> options,
               std::string& error);

    bool Has(const std::string& option) const { return values_.count(option) != 0; }
    // The (first) value of the option.
    std::optional<std::string> Value(const std::string& option) const;
    // Every value of a repeatable option, in the order given (none when it is absent).
    std::vector<std::string> Values(const std::string& option) const;
    const std::vector<std::string>& Plain() const { return plain_; }

private:
    std::map<std::string, std::vector<std::string>> values_;
    std::vector<std::string> plain_;
};

// A decimal (or 0x-prefixed hexadecimal) integer within [low, high]; nothing when the text is not
// one.
std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t low,
                                         std::int64_t high);

// `path` made absolute against the current directory at start (unchanged when already absolute).
std::string AbsolutePath(const std::string& path);

// The extension of `path` in lower case with its dot (".png"), "" when there is none.
std::string LowerExtension(const std::string& path);
