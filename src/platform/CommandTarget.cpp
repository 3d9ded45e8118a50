/*
 * Delivers a command number to a window's handler, ignoring null windows.
 */
#include "platform/CommandTarget.h"

int SendCommand(CommandTarget* window, int command)
{
    if (window != nullptr) {
        window->HandleCommand(command);
    }
    return 0;
}
