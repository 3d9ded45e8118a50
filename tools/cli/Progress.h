#pragma once
// A progress line on standard error for runs longer than a second, shown only when standard
// error is a terminal (scripts and logs get no carriage returns). The line is rewritten in place
// and ended when the Progress goes out of scope.
#include <chrono>
#include <string>

class Progress {
public:
    explicit Progress(std::string task);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` of `total` steps are finished ("tick 3/10").
    void Update(long done, long total);

private:
    using Clock = std::chrono::steady_clock;

    std::string task_;
    Clock::time_point start_;
    Clock::time_point lastShown_;
    bool toTerminal_ = false;
    bool shown_ = false;
};
