#pragma once
// Writes a file whole or not at all. The bytes go to a temporary file beside the target
// ("<target>.tmpXXXXXX", same folder so the final rename stays on one file system); Commit()
// flushes, syncs and renames it over the target. Until Commit succeeds the previous file is
// untouched; an AtomicFile destroyed without a successful Commit removes its temporary file.
// The AtomicFile owns the stream: callers write through Stream() and never close it.
#include <cstdio>
#include <string>

class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // False when the temporary file could not be created (missing folder, no permission).
    bool IsOpen() const { return file_ != nullptr; }
    // The temporary file, opened for binary writing and reading; null when not open.
    std::FILE* Stream() const { return file_; }
    // Flushes and syncs the temporary file, gives it the target's permissions (or the usual ones
    // for a new file) and renames it over the target. False when any step or any earlier write
    // failed; the temporary file is then removed and the target keeps its previous contents.
    bool Commit();

private:
    void Discard();

    std::string target_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
};
