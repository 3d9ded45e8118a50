/*
 * Holds the installed services and the main window in file-level globals; Platform() hands out the
 * copy InstallPlatform stored, and ShowMessage routes through its message service.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageFile.h"

namespace {
PlatformServices gServices;
CommandTarget* gMainWindow = nullptr;
}  // namespace

void InstallPlatform(const PlatformServices& services)
{
    gServices = services;
}

const PlatformServices& Platform()
{
    // Only the message service is checked; a run that never installed a platform stops here
    // instead of calling through null.
    if (gServices.messages == nullptr) {
        std::fputs("sylvoseer: no platform installed\n", stderr);
        std::abort();
    }
    return gServices;
}

void SetMainWindow(CommandTarget* window)
{
    gMainWindow = window;
}

CommandTarget* MainWindow()
{
    return gMainWindow;
}

MessageAnswer ShowMessage(const std::string& text, const std::string& caption, CommandTarget* owner,
                          MessageButtons buttons)
{
    return Platform().messages->ShowMessage(
        {text, caption, owner, buttons, MessageFile::Current()});
}
