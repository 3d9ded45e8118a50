#pragma once
// Writes a file whole or not at all. The bytes go to a temporary file beside the target (same
// folder, so the final rename stays on one file system) named ".<name>.sylvoseer-<pid>-XXXXXX";
// Commit() flushes, syncs and renames it over the target. Until Commit succeeds the previous file
// is untouched; an AtomicFile destroyed without a successful Commit removes its temporary file.
// A save that was killed leaves its temporary file behind: the next save of the same target
// removes those whose process has ended. The AtomicFile owns the stream: callers write through
// Stream() and never close it. It remembers why it failed (the first errno), for the message.
#include <sys/types.h>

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
    // The errno of the first step that failed (creating, writing, syncing, renaming); 0 while
    // nothing failed.
    int Error() const { return error_; }

private:
    friend struct AtomicFileStream;  // the stream's read, write and seek routines
    void Discard();
    void Fail(int error);

    std::string target_;
    std::string tempPath_;
    int descriptor_ = -1;
    int error_ = 0;
    std::FILE* file_ = nullptr;
};
