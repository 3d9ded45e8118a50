/*
 * Draws a progress line on standard error. The line stays silent for the first second, is redrawn
 * at most every 100 ms, and is ended with a newline by the destructor if it was ever drawn.
 */
#include "Progress.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

Progress::Progress(std::string task)
    : task_(std::move(task)),
      start_(Clock::now()),
      lastShown_(start_),
      toTerminal_(isatty(STDERR_FILENO) == 1)
{
}

Progress::~Progress()
{
    if (shown_) {
        std::fputc('\n', stderr);
    }
}

void Progress::Update(long done, long total)
{
    const auto now = Clock::now();
    // The final step, where done equals total, skips the 100 ms throttle. So the last count is
    // always drawn once the first second has passed.
    if (!toTerminal_ || now - start_ < kQuietStart ||
        (shown_ && now - lastShown_ < kRedrawEvery && done != total)) {
        return;
    }
    std::fprintf(stderr, "\rsylvoseer-cli: %s %ld/%ld", task_.c_str(), done, total);
    std::fflush(stderr);
    lastShown_ = now;
    shown_ = true;
}
