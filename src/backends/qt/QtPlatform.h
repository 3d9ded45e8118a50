#pragma once
// The desktop platform: real Qt message boxes, file, colour and folder dialogs, and the system
// clock. Needs a QApplication; the object must outlive every call (install it in main()). While
// it lives, Qt's own texts (standard buttons, the file, folder and colour dialogs) are in the
// program's language (language/ShownText.h; choose it first), like the rest of the program.
#include <QTranslator>

#include "backends/qt/FileTypeNames.h"
#include "platform/Platform.h"
#include "platform/SystemClock.h"

class QtPlatform : public MessageBoxService,
                   public FileDialogService,
                   public ColourDialogService,
                   public FolderDialogService {
public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Installs this object as the process-wide platform, with the desktop's own services.
    void Install(const DesktopServices& desktop);

    MessageAnswer ShowMessage(const MessageBoxRequest& request) override;
    FileDialogResult OpenFile(const FileDialogRequest& request) override;
    FileDialogResult SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(const ColourDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;

private:
    SystemClock clock_;
    QTranslator qtTexts_;
    FileTypeNames fileTypes_;
};
