/*
 * Starts the program with posix_spawnp, with its output and errors on two close-on-exec pipes,
 * then loops until the child ends or the limit runs out. Each pass drains the open pipes without
 * blocking, checks with waitpid whether the child ended, and otherwise sleeps in poll for at most
 * 50 ms. A pipe that reached its end drops out of the poll. A child past the deadline is killed
 * and reaped, with exit status -1.
 */
#include "backends/linux/SpawnCommandRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>

extern char** environ;

namespace {

// Closes the descriptors it holds when it goes out of scope.
struct Pipe {
    // -1 marks a descriptor that is closed or was never opened, so the destructor skips it.
    int fds[2] = {-1, -1};
    ~Pipe()
    {
        for (int fd : fds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
};

// Owns the spawn file actions.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// Appends what can be read from `fd` now; false once it reached its end or failed.
bool ReadAvailable(int fd, std::string& output)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // True only for EAGAIN, meaning the pipe is open but empty now; end of file (0) or any
            // other error gives false.
            return n < 0 && errno == EAGAIN;
        }
    }
}

// The exit status once the child has ended, -1 when it ended otherwise, nothing while it runs.
std::optional<int> Ended(pid_t pid)
{
    int status = 0;
    pid_t done = 0;
    do {
        // WNOHANG makes this a check rather than a wait; an interrupted call is retried.
        done = ::waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) {
        return std::nullopt;
    }
    // A child ended by a signal gives -1, as does a waitpid error.
    return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CommandResult SpawnCommandRunner::Run(const std::vector<std::string>& argv)
{
    // A program not found gives a default result, counted as not started, without spawning.
    if (argv.empty() || !Exists(argv[0])) {
        return {};
    }
    Pipe out;
    Pipe err;
    // O_CLOEXEC keeps these ends out of the child, except the dup2 copies on descriptors 1 and 2,
    // which do not carry the flag.
    if (::pipe2(out.fds, O_CLOEXEC) != 0 || ::pipe2(err.fds, O_CLOEXEC) != 0) {
        return {};
    }
    SpawnActions spawn;
    // With input from /dev/null, a tool that asks for input reads end of file instead of waiting.
    posix_spawn_file_actions_addopen(&spawn.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&spawn.actions, out.fds[1], 1);
    posix_spawn_file_actions_adddup2(&spawn.actions, err.fds[1], 2);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &spawn.actions, nullptr, args.data(), environ) != 0) {
        return {};
    }
    // Closing the parent's write ends leaves the child as the only writer, so end of file comes
    // once it and anything it started close theirs; non-blocking reads let one loop serve both
    // pipes.
    for (Pipe* channel : {&out, &err}) {
        ::close(channel->fds[1]);
        channel->fds[1] = -1;
        ::fcntl(channel->fds[0], F_SETFL, O_NONBLOCK);
    }

    CommandResult result;
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    bool outOpen = true;
    bool errOpen = true;
    for (;;) {
        outOpen = outOpen && ReadAvailable(out.fds[0], result.output);
        errOpen = errOpen && ReadAvailable(err.fds[0], result.errors);
        if (const std::optional<int> status = Ended(pid)) {
            // One last read picks up what was written between the previous read and the exit.
            ReadAvailable(out.fds[0], result.output);
            ReadAvailable(err.fds[0], result.errors);
            result.exitStatus = *status;
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            // Output read before the kill stays in the result.
            result.exitStatus = -1;
            return result;
        }
        // Wake for output while a pipe is open, else look again for the end shortly.
        pollfd wait[] = {{outOpen ? out.fds[0] : -1, POLLIN, 0},
                         {errOpen ? err.fds[0] : -1, POLLIN, 0}};
        ::poll(wait, 2, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

bool SpawnCommandRunner::Exists(const std::string& program)
{
    if (program.empty()) {
        return false;
    }
    // A name with a slash is a path and is checked as given.
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    // An empty PATH entry stands for the current folder, so "/usr/bin::/bin" also tries "./prog".
    std::istringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}
