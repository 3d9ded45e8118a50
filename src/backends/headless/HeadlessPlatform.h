#pragma once
// The platform of the command-line tool: message boxes go to standard error as "caption: text"
// and answer as a cautious user would (OK, No, Cancel); every dialog is cancelled. The desktop
// services (wallpaper, associations) come from the executable, or there is no desktop.
#include "backends/headless/NoDesktop.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"

class HeadlessPlatform : public MessageBoxService,
                         public FileDialogService,
                         public ColourDialogService,
                         public FolderDialogService {
public:
    // Installs this object as the process-wide platform with the given desktop services (they
    // must outlive the platform); without them there is no desktop.
    void Install();
    void Install(const DesktopServices& desktop);

    MessageAnswer ShowMessage(const MessageBoxRequest& request) override;
    FileDialogResult OpenFile(const FileDialogRequest& request) override;
    FileDialogResult SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(const ColourDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;

private:
    SystemClock clock_;
    NoDesktop noDesktop_;
};
