// MeasuredRun RESULT PROGRAM [ARGS...]: runs PROGRAM with its arguments (no shell), waits for it
// and writes "CPU-SECONDS PEAK-KIB EXIT-STATUS" to the file RESULT, from the kernel's accounting
// of that child alone. The whole-command bench runs commands through it because a child keeps
// the peak resident size of the process it was forked or spawned from: spawned from the bench,
// which holds the grown canvases, every command would seem to need the bench's memory. This
// program is small, so its own size hides no command's peak. Exit status 0 when the result was
// written, 1 otherwise.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: MeasuredRun RESULT PROGRAM [ARGS...]\n");
        return 1;
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("wait4");
        return 1;
    }
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::FILE* result = std::fopen(argv[1], "w");
    if (result == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(result, "%.6f %ld %d\n", cpu, usage.ru_maxrss, exitStatus);
    return std::fclose(result) == 0 ? 0 : 1;
}
