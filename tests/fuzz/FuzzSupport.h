#pragma once
// What the fuzz targets share: a quiet platform for the readers' messages, the input as a memory
// stream (for readers of an open stream) and the input as a file in a private scratch folder (for
// readers that take a path).
#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/FileHandle.h"

// Installs the scripted platform on first use and forgets the messages of the previous input, so
// that a long campaign does not grow.
void ResetFuzzPlatform();

// A read-only memory stream over a copy of the input; null for an empty input.
class MemoryInput {
public:
    MemoryInput(const std::uint8_t* data, std::size_t size);
    std::FILE* stream() const { return stream_.get(); }

private:
    std::string bytes_;
    FileHandle stream_;
};

// Ends the run when a target's expectation fails, so that libFuzzer keeps the input that broke it.
void Check(bool condition);

// A folder made once per process (in /dev/shm when there is one) and removed at exit.
const std::string& ScratchFolder();

// Writes the input as `name` in the scratch folder; its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Makes the CRC of every chunk of the PNG stream starting at `from` match its data (as far as the
// chunks go), so that mutations reach the data behind the CRC check instead of stopping there.
void MatchPngCrcs(std::string& bytes, std::size_t from);

// Runs `check` on the input and, when the PNG stream starting at `from` (npos: none) had CRCs
// that did not match its chunks, again with them made to match: the damaged input must be refused,
// and the mutation behind the CRCs is reached all the same.
void CheckAlsoWithMatchedCrcs(std::string bytes, std::size_t from,
                              void (*check)(const std::string& bytes));

// An in-memory output stream whose bytes can be read once it is closed.
class MemoryOutput {
public:
    MemoryOutput();
    ~MemoryOutput();
    MemoryOutput(const MemoryOutput&) = delete;
    MemoryOutput& operator=(const MemoryOutput&) = delete;
    std::FILE* stream() const { return stream_; }
    // Closes the stream; what was written.
    std::string Bytes();

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_ = nullptr;
};
