#include "support/NamedPipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const std::string& path, const std::string& bytes)
{
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    // Opening both ends at once never blocks on Linux; O_NONBLOCK keeps the test's own reads and
    // writes from waiting.
    descriptor_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(descriptor_, 0) << path;
    EXPECT_EQ(::write(descriptor_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

NamedPipe::~NamedPipe()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::string NamedPipe::Waiting()
{
    std::string taken;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor_, buffer, sizeof buffer)) > 0) {
        taken.append(buffer, static_cast<std::size_t>(got));
    }
    return taken;
}
