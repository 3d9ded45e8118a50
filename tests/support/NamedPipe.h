#pragma once
// A named pipe with bytes waiting in it, held open for reading and writing by the test itself:
// a reader that opens it the blocking way finds a writer and does not wait, so a test of code
// that must leave pipes alone fails instead of hanging, and Waiting() shows whether anything was
// read.
#include <string>

class NamedPipe {
public:
    NamedPipe(const std::string& path, const std::string& bytes);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    // Takes out and returns what is still in the pipe.
    std::string Waiting();

private:
    int descriptor_ = -1;
};
