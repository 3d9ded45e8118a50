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
