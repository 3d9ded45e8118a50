#pragma once
// An owned C stream: closed when the handle goes out of scope.
#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// fopen with an owning result (null when the file cannot be opened).
inline FileHandle OpenStream(const std::string& path, const char* mode)
{
    return FileHandle(std::fopen(path.c_str(), mode));
}

// A regular file opened for binary reading; null when it cannot be opened or is anything else (a
// named pipe, a device, a folder). The readers open what the user names through this: a pipe
// would block the program until some other process writes into it, and a device may never end.
FileHandle OpenFileToRead(const std::string& path);
