#pragma once
// The text forms in which desktop tools take a file: file:// URIs, GVariant string literals (the
// value syntax of gsettings) and the plain paths that survive a tool's own word splitting.
#include <optional>
#include <string>

// "file://" and the absolute path with every byte outside A-Z a-z 0-9 - . _ ~ / percent-encoded,
// so the URI holds no quote, blank or backslash.
std::string FileUri(const std::string& absolutePath);
// The path of a file:// URI (percent escapes decoded); nothing for any other URI. A bare absolute
// path is taken as it is.
std::optional<std::string> PathOfUri(const std::string& uri);

// A GVariant string literal: 'text' with ' and \ escaped by a backslash.
std::string GVariantString(const std::string& text);
// The text of the first GVariant string literal in `output` ("'a\'b'\n" -> "a'b"); nothing when
// there is none.
std::optional<std::string> ParseGVariantString(const std::string& output);

// True when every byte is one of A-Z a-z 0-9 / . _ - + @ = % :, so that a tool which splits its
// command line into words and expands them as a shell would leaves the path as it is.
bool IsPlainPath(const std::string& path);

// `text` without blanks and line ends at either end.
std::string Trimmed(const std::string& text);
