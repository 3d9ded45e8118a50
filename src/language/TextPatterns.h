#pragma once
// The texts the programs build from a fixed sentence and something named at run time (a file, a
// program, a number, an option): each is a catalogue entry whose "%s" stand for the named parts,
// in order. The programs' own texts are Japanese; the command-line tool's own words are English.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::span<const std::string_view> TextPatterns();

// The named parts of `text` (each at least one byte) where it has the shape of `pattern`, in
// order; nothing otherwise.
std::optional<std::vector<std::string>> MatchTextPattern(std::string_view pattern,
                                                         std::string_view text);
