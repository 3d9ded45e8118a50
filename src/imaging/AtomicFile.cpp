#include "imaging/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

// The stream callers write through: every write goes to the descriptor, and the first failure's
// errno is kept, since later stdio and library calls overwrite errno before anyone reports it.
struct AtomicFileStream {
    static ssize_t Read(void* cookie, char* bytes, std::size_t size)
    {
        const ssize_t got = ::read(static_cast<AtomicFile*>(cookie)->descriptor_, bytes, size);
        return got < 0 ? -1 : got;
    }
    static ssize_t Write(void* cookie, const char* bytes, std::size_t size)
    {
        auto* owner = static_cast<AtomicFile*>(cookie);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t wrote = ::write(owner->descriptor_, bytes + done, size - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote <= 0) {
                owner->Fail(wrote < 0 ? errno : ENOSPC);
                return 0;  // stdio marks the stream as failed
            }
            done += static_cast<std::size_t>(wrote);
        }
        return static_cast<ssize_t>(done);
    }
    static int Seek(void* cookie, off64_t* offset, int whence)
    {
        const off64_t at =
            ::lseek64(static_cast<AtomicFile*>(cookie)->descriptor_, *offset, whence);
        if (at < 0) {
            return -1;
        }
        *offset = at;
        return 0;
    }
};

namespace {

const char* const kTempMark = ".sylvoseer-";

// Permissions for the finished file: those of the file it replaces, else what a plain
// fopen would give (0666 less the process umask).
mode_t FinalMode(const std::string& target)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::filesystem::path FolderOf(const std::string& target)
{
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void SyncFolderOf(const std::string& target)
{
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether the process `pid` has ended: gone, or a zombie its parent has not collected yet (a
// save killed together with its parent stays one until the system reaps it).
bool ProcessHasEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0) {
        return errno == ESRCH;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "<pid> (<command>) <state> ...": the command may itself hold parentheses.
    const std::size_t commandEnd = line.rfind(')');
    if (commandEnd == std::string::npos || commandEnd + 2 >= line.size()) {
        return false;
    }
    const char state = line[commandEnd + 2];
    return state == 'Z' || state == 'X';
}

// Whether `entry` is a temporary file of a save of the target that can no longer finish: ours
// (".<name>.sylvoseer-<pid>-XXXXXX") of a process that has ended, or an older program's
// ("<name>.tmpXXXXXX").
bool IsAbandonedTemporary(const std::string& entry, const std::string& name)
{
    const std::string ours = "." + name + kTempMark;
    if (entry.rfind(ours, 0) == 0) {
        const char* first = entry.data() + ours.size();
        const char* last = entry.data() + entry.size();
        pid_t pid = 0;
        const auto [end, problem] = std::from_chars(first, last, pid);
        if (problem != std::errc() || end == first || last - end != 7 || *end != '-' || pid <= 0 ||
            pid == ::getpid()) {
            return false;
        }
        return ProcessHasEnded(pid);
    }
    const std::string older = name + ".tmp";
    return entry.size() == older.size() + 6 && entry.rfind(older, 0) == 0 &&
           std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(older.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Removes the temporary files that earlier, interrupted saves of `target` left beside it.
void RemoveAbandonedTemporaries(const std::string& target)
{
    const std::string name = std::filesystem::path(target).filename().string();
    const std::filesystem::path folder = FolderOf(target);
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing || name.empty()) {
        return;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        if (IsAbandonedTemporary(entry->d_name, name)) {
            ::unlink((folder / entry->d_name).c_str());
        }
    }
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target))
{
    RemoveAbandonedTemporaries(target_);
    const std::filesystem::path path(target_);
    const std::string pattern = (FolderOf(target_) / ("." + path.filename().string() + kTempMark +
                                                      std::to_string(::getpid()) + "-XXXXXX"))
                                    .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        Fail(errno);
        return;
    }
    tempPath_ = name.data();
    static const cookie_io_functions_t kFunctions{AtomicFileStream::Read, AtomicFileStream::Write,
                                                  AtomicFileStream::Seek, nullptr};
    file_ = ::fopencookie(this, "w+", kFunctions);
    if (file_ == nullptr) {
        Fail(errno);
        Discard();
    }
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Fail(int error)
{
    if (error_ == 0) {
        error_ = error != 0 ? error : EIO;
    }
}

void AtomicFile::Discard()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
        ::unlink(tempPath_.c_str());
    }
}

bool AtomicFile::Commit()
{
    if (file_ == nullptr) {
        return false;
    }
    bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    if (!written) {
        Fail(EIO);  // a write error was recorded first; EIO only when stdio gave none
    } else if (::fsync(descriptor_) != 0 || ::fchmod(descriptor_, FinalMode(target_)) != 0) {
        Fail(errno);
        written = false;
    }
    std::fclose(file_);
    file_ = nullptr;
    const bool closed = ::close(descriptor_) == 0;
    if (!closed) {
        Fail(errno);
    }
    descriptor_ = -1;
    if (!written || !closed || std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
        ::unlink(tempPath_.c_str());
        return false;
    }
    SyncFolderOf(target_);
    return true;
}
