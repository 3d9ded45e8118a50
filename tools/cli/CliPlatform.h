#pragma once
// The platform of sylvoseer-cli. Message boxes are collected (the `info` command prints them in
// its JSON) and written to standard error as "sylvoseer-cli: FILE: caption: text", naming the
// file the command is working on. Questions get the cautious answer, except the mutant prompt,
// which is answered Yes when mutants are to be saved; the save dialog that follows then names a
// file on the mutant shelf. Other dialogs are cancelled. The clock can be pinned, so that a seeded
// run writes the same bytes every time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/SystemClock.h"

class MutantShelf;

struct ShownMessage {
    std::string caption;
    std::string text;
    bool isError = false;  // neither a diagnostic box nor the mutant prompt
};

class CliPlatform : public MessageBoxService,
                    public FileDialogService,
                    public ColourDialogService,
                    public FolderDialogService,
                    public Clock {
public:
    // Installs this object as the process-wide platform with the given desktop services.
    void Install(const DesktopServices& desktop);

    // The file that messages are about from now on ("" for none).
    void SetSubject(const std::string& path) { subject_ = path; }
    // Mutants are offered for saving onto `shelf` (which must outlive the platform's use);
    // without a shelf the mutant prompt is answered No.
    void SaveMutantsOn(MutantShelf* shelf) { mutantShelf_ = shelf; }
    // Pins the clock at `seconds` since 1970 (the calendar time in UTC); nothing = the real clock.
    void PinClock(std::optional<std::int64_t> seconds) { pinned_ = seconds; }

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    // Error messages shown since the start (diagnostics and prompts are not errors).
    int ErrorCount() const;

    MessageAnswer ShowMessage(const MessageBoxRequest& request) override;
    FileDialogResult OpenFile(const FileDialogRequest& request) override;
    FileDialogResult SaveFile(const FileDialogRequest& request) override;
    std::optional<std::uint32_t> ChooseColour(const ColourDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
    std::int64_t NowSeconds() override;
    LocalTime LocalNow() override;

private:
    std::vector<ShownMessage> messages_;
    std::string subject_;
    MutantShelf* mutantShelf_ = nullptr;
    std::string mutantParent_;     // the parent named by the last mutant prompt answered Yes
    bool mutantAccepted_ = false;  // a Yes not yet followed by its save dialog
    std::optional<std::int64_t> pinned_;
    SystemClock systemClock_;
};

// Prints "sylvoseer-cli: FILE: text" (or "sylvoseer-cli: text" without a file) on standard error,
// the text in the language of the locale.
void ReportError(const std::string& file, const std::string& text);
// The same with the system's description of `error` after the text (none when error is 0).
void ReportError(const std::string& file, const std::string& text, int error);
