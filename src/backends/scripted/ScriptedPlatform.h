#pragma once
// A test double of the platform: records every message box and dialog request, and answers them
// from queues the test fills beforehand. A save answer is the name as typed: it is completed
// under its filter as a real save dialog does, and one the dialog refuses is followed by the next.
// With an empty queue a message box answers OK, No or Cancel (by its buttons) and every dialog is
// cancelled. The clock is set by the test; the desktop services are the scripted doubles below.
#include <deque>
#include <functional>
#include <vector>

#include "backends/scripted/ScriptedDesktop.h"
#include "platform/Platform.h"

class ScriptedPlatform : public MessageBoxService,
                         public FileDialogService,
                         public ColourDialogService,
                         public FolderDialogService,
                         public Clock {
public:
    // Installs this object as the process-wide platform.
    void Install();

    MessageAnswer ShowMessage(const MessageBoxRequest& request) override;
    FileDialogResult OpenFile(const FileDialogRequest& request) override;
    FileDialogResult SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(const ColourDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
    std::int64_t NowSeconds() override { return nowSeconds; }
    LocalTime LocalNow() override { return localTime; }

    // What happened, in order: the requests as the program made them, and the same boxes as the
    // user reads them (text and caption in the language shown, the text followed by the file it
    // is about).
    std::vector<MessageBoxRequest> messages;
    std::vector<MessageBoxRequest> shownMessages;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    // Save answers whose name the dialog refused (only an extension); it then took the next.
    std::vector<std::string> refusedNames;
    std::vector<ColourDialogRequest> colourRequests;
    std::vector<FolderDialogRequest> folderRequests;

    // What to answer next.
    std::deque<MessageAnswer> messageAnswers;
    // Called while each message box is shown, before it is answered: what a test checks while
    // the program waits for the user.
    std::function<void()> whileShowing;
    std::deque<FileDialogResult> openAnswers;
    std::deque<FileDialogResult> saveAnswers;
    std::deque<std::optional<std::uint32_t>> colourAnswers;
    std::deque<std::optional<std::string>> folderAnswers;

    ScriptedWallpaper wallpaper;
    ScriptedAssociations associations;
    ScriptedCommandRunner commands;

    std::int64_t nowSeconds = 0;
    LocalTime localTime{2026, 1, 4, 1, 0, 0, 0, 0};
};
