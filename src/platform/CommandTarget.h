#pragma once
// A window that takes command numbers. A "window handle" in this program is a pointer to one of
// these; SendCommand calls its handler directly and synchronously, so a command sent from inside
// another command runs to completion before the sender goes on.

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void HandleCommand(int command) = 0;
};

// Delivers `command` to `window` (nothing when window is null). Always returns 0.
int SendCommand(CommandTarget* window, int command);
