#pragma once
// An Xvfb server of the test's own, on a display number nobody else uses; the object owns the
// server and its connection and ends both. Users link X11.
#include <sys/types.h>

#include <string>

using Display = struct _XDisplay;

class XvfbServer {
public:
    // Starts a server whose screen is `screen` ("WIDTHxHEIGHTxDEPTH"). Tests of one program run
    // in parallel: each starts its search for a free number at a place of its own.
    explicit XvfbServer(const std::string& screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The connection to the server, or null when none could be started.
    Display* display() const { return display_; }
    // The display's name (":93"), for the programs started on it.
    const std::string& name() const { return name_; }

private:
    Display* display_ = nullptr;
    std::string name_;
    pid_t pid_ = 0;
};
