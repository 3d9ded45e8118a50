/*
 * Converts between CP932 and UTF-8 through iconv with one descriptor per call; the shared Convert
 * loop drains output in 256-byte chunks and, on a bad or cut input sequence, appends a
 * replacement, steps over the sequence by the source encoding's own length rule, and resets the
 * conversion state.
 */
#include "platform/TextEncoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// RAII holder of one iconv conversion descriptor.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open signals failure as (iconv_t)-1; with such a handle Convert returns an empty
    // string.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `input`; an unconvertible input sequence is replaced by `replacement` and skipped
    // by `skip(rest)` bytes.
    template <typename Skip>
    std::string Convert(std::string_view input, std::string_view replacement, Skip skip)
    {
        std::string output;
        if (!valid()) {
            return output;
        }
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            size_t done = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<size_t>(out - buffer));
            // E2BIG only means the buffer filled; its output is already appended and the loop
            // calls iconv again for the rest.
            if (done == static_cast<size_t>(-1) && errno != E2BIG) {
                // EILSEQ or EINVAL (a cut sequence at the end): replace and go on.
                output.append(replacement);
                size_t n = skip(std::string_view(in, inLeft));
                in += n;
                inLeft -= n;
                // Resets the conversion state so the bytes after the skipped sequence start fresh.
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t handle_;
};

size_t Utf8SequenceLength(std::string_view rest)
{
    const auto lead = static_cast<unsigned char>(rest[0]);
    // Leads below 0xC0, stray continuation bytes included, count as one; the count stops at the
    // first non-continuation byte, so E3 81 41 skips two bytes and keeps 41.
    size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    size_t i = 1;
    while (i < n && i < rest.size() && (static_cast<unsigned char>(rest[i]) & 0xC0) == 0x80) {
        ++i;
    }
    return i;
}

size_t Cp932SequenceLength(std::string_view rest)
{
    const auto lead = static_cast<unsigned char>(rest[0]);
    // Leads 81 to 9F and E0 to FC start two-byte characters; such a lead as the last byte is
    // skipped alone.
    bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    return doubleByte && rest.size() >= 2 ? 2 : 1;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932)
{
    Converter converter("UTF-8", "CP932");
    return converter.Convert(cp932, "\xEF\xBF\xBD", Cp932SequenceLength);
}

std::string Utf8ToCp932(std::string_view utf8)
{
    Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, "?", Utf8SequenceLength);
}
