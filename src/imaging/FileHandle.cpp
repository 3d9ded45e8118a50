#include "imaging/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileHandle OpenFileToRead(const std::string& path)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer; with it the open returns at
    // once and fstat tells what was opened.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    std::FILE* file = nullptr;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flags >= 0 &&
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        file = ::fdopen(descriptor, "rb");
    }
    if (file == nullptr) {
        ::close(descriptor);
    }
    return FileHandle(file);
}
