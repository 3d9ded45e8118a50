#pragma once
// Text inside tree and canvas records is CP932 (Shift-JIS) bytes, as the Windows program wrote
// it; the rest of the program speaks UTF-8. These convert at the edges.
#include <string>
#include <string_view>

// Invalid CP932 sequences become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);
// Characters CP932 cannot hold (and invalid UTF-8) become '?'.
std::string Utf8ToCp932(std::string_view utf8);
