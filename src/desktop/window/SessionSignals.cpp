#include "desktop/window/SessionSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the event loop, and the actions the signals had before. A signal
// handler can reach only such plain globals.
int gPipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> gPrevious{};

extern "C" void HandOver(int signal)
{
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

SessionSignals::SessionSignals(std::function<void(int signal)> ended) : ended_(std::move(ended))
{
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return;  // the signals keep their default action: the program ends unsaved, as before
    }
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
    struct sigaction action {};
    action.sa_handler = HandOver;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &gPrevious[i]);
        if (gPrevious[i].sa_handler != SIG_IGN) {
            sigaction(kSignals[i], &action, nullptr);
        }
    }
}

SessionSignals::~SessionSignals()
{
    if (gPipe[0] < 0) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    }
    notifier_.reset();
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void SessionSignals::Drain()
{
    unsigned char numbers[16];
    ssize_t n = 0;
    int first = 0;
    while ((n = read(gPipe[0], numbers, sizeof numbers)) > 0) {
        first = first != 0 ? first : numbers[0];
    }
    if (first != 0 && !handedOver_) {
        handedOver_ = true;
        ended_(first);
    }
}
