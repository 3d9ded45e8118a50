/*
 * Measures the bytes left after a stream's position. A regular file uses its fstat size minus
 * ftello; a stream without a descriptor is measured by seeking to its end and back. Any other
 * stream's length is unknown.
 */
#include "imaging/StreamBytes.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// A stream without a descriptor (a memory buffer) is measured by seeking to its end and back.
std::optional<std::int64_t> EndOfBufferStream(std::FILE* file)
{
    const off_t position = ::ftello(file);
    if (position < 0 || ::fseeko(file, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const off_t end = ::ftello(file);
    // The old position is restored before end is checked, so a failed ftello still leaves the
    // stream where it was.
    if (::fseeko(file, position, SEEK_SET) != 0 || end < 0) {
        return std::nullopt;
    }
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(end) - position);
}

}  // namespace

std::optional<std::int64_t> BytesLeft(std::FILE* file)
{
    if (file == nullptr) {
        return std::nullopt;
    }
    const int descriptor = ::fileno(file);
    if (descriptor < 0) {
        return EndOfBufferStream(file);
    }
    struct stat status {};
    // Only a regular file's size tells its length; a pipe or device reports none that can be used.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const off_t position = ::ftello(file);
    if (position < 0) {
        return std::nullopt;
    }
    // A position past the end gives 0, not a negative count.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(status.st_size) - position);
}
