#pragma once
// The process-wide platform: the services standing in for the operating system's dialogs, clock
// and desktop. Set once at start-up by the executable (desktop, headless or a test's script); the
// services are owned by whoever installed them and must outlive every call.
#include "platform/Clock.h"
#include "platform/ColourDialogService.h"
#include "platform/CommandRunner.h"
#include "platform/FileAssociationService.h"
#include "platform/FileDialogService.h"
#include "platform/FolderDialogService.h"
#include "platform/MessageBoxService.h"
#include "platform/WallpaperService.h"

// The desktop's own services: the wallpaper, the file associations and the runner of the
// desktop's tools. The executable chooses them (the real Linux desktop, or test doubles).
struct DesktopServices {
    WallpaperService* wallpaper = nullptr;
    FileAssociationService* associations = nullptr;
    CommandRunner* commands = nullptr;
};

struct PlatformServices {
    MessageBoxService* messages = nullptr;
    FileDialogService* fileDialogs = nullptr;
    ColourDialogService* colourDialog = nullptr;
    FolderDialogService* folderDialog = nullptr;
    Clock* clock = nullptr;
    DesktopServices desktop;
};

// Installs the services; every pointer must be set.
void InstallPlatform(const PlatformServices& services);
const PlatformServices& Platform();

// The main window, owner of the diagnostic boxes; null until the window exists.
void SetMainWindow(CommandTarget* window);
CommandTarget* MainWindow();

// Shorthand for a modal box with an OK button owned by `owner`, about the file named now
// (MessageFile.h).
MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                          CommandTarget* owner = nullptr,
                          MessageButtons buttons = MessageButtons::Ok);
