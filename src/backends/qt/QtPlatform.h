#pragma once
// The desktop platform: real Qt message boxes, file, colour and folder dialogs, and the system
// clock. Needs a QApplication; the object must outlive every call (install it in main()).
#include "platform/Platform.h"
#include "platform/SystemClock.h"

class QtPlatform : public MessageBoxService,
                   public FileDialogService,
                   public ColourDialogService,
                   public FolderDialogService {
public:
    // Installs this object as the process-wide platform, with the desktop's own services.
    void Install(const DesktopServices& desktop);

    MessageAnswer ShowMessage(const MessageBoxRequest& request) override;
    FileDialogResult OpenFile(const FileDialogRequest& request) override;
    FileDialogResult SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(const ColourDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;

private:
    SystemClock clock_;
};
