/*
 * Provides the command-line platform: Install registers this object as the message, file, colour
 * and folder services together with its own clock and the desktop services, and each service
 * answers at once without asking anyone.
 */
#include "backends/headless/HeadlessPlatform.h"

#include <cstdio>

#include "language/ShownText.h"
#include "platform/CautiousAnswer.h"

void HeadlessPlatform::Install()
{
    // Uses the object's own NoDesktop member, which lives as long as this object.
    Install(noDesktop_.Services());
}

void HeadlessPlatform::Install(const DesktopServices& desktop)
{
    InstallPlatform({this, this, this, this, &clock_, desktop});
}

MessageAnswer HeadlessPlatform::ShowMessage(const MessageBoxRequest& request)
{
    std::fprintf(stderr, "%s: %s\n", ShownText(request.caption).c_str(),
                 ShownTextAbout(request.text, request.file).c_str());
    // The reply is picked from the offered buttons by CautiousAnswer.
    return CautiousAnswer(request.buttons);
}

FileDialogResult HeadlessPlatform::OpenFile(const FileDialogRequest&)
{
    // An empty result stands for a cancelled dialog.
    return {};
}

FileDialogResult HeadlessPlatform::SaveFile(const FileDialogRequest&)
{
    return {};
}

std::optional<std::uint32_t> HeadlessPlatform::ChooseColour(const ColourDialogRequest&)
{
    return std::nullopt;
}

std::optional<std::string> HeadlessPlatform::ChooseFolder(const FolderDialogRequest&)
{
    return std::nullopt;
}
