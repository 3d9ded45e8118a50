#include "imaging/StreamBytes.h"

#include <sys/stat.h>

#include <algorithm>

std::optional<std::int64_t> BytesLeft(std::FILE* file)
{
    struct stat status {};
    if (file == nullptr || ::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const off_t position = ::ftello(file);
    if (position < 0) {
        return std::nullopt;
    }
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(status.st_size) - position);
}
