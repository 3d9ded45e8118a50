#include "support/XvfbServer.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/ChildProcess.h"

XvfbServer::XvfbServer(const std::string& screen)
{
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        return;
    }
    namespace fs = std::filesystem;
    // A display only counts once its own server is still running on it: a server that lost the
    // race for a number ends at once.
    const int first = 91 + static_cast<int>(getpid() % 60);
    for (int k = 0; k < 60 && display_ == nullptr; ++k) {
        const int n = first + k;
        if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
            fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
            continue;
        }
        name_ = ":" + std::to_string(n);
        pid_ = Spawn({xvfb, name_, "-screen", "0", screen, "-nolisten", "tcp"}, {});
        // A loaded machine may take a while to bring a server up.
        for (int i = 0; i < 150 && display_ == nullptr && WaitForExit(pid_, 0) == -1; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            display_ = XOpenDisplay(name_.c_str());
        }
        if (display_ != nullptr && WaitForExit(pid_, 0) != -1) {
            XCloseDisplay(display_);  // another test's server
            display_ = nullptr;
        }
        // A server given up on ends here: left running, it would outlive the test and hold the
        // test runner's output open.
        if (display_ == nullptr) {
            EndProcess(pid_, SIGTERM);
            pid_ = 0;
        }
    }
}

XvfbServer::~XvfbServer()
{
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    EndProcess(pid_, SIGTERM);
}
