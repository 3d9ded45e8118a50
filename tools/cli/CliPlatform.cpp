/*
 * Implements the dialog and clock services of the platform for a command-line run. Each message
 * box is recorded in messages_ and, unless it is the mutant prompt, printed on standard error
 * against the current subject. The mutant prompt and SaveFile work as a pair: a Yes from
 * ShowMessage stores the parent name and sets mutantAccepted_, and the next SaveFile turns that
 * into a path on the shelf and clears the flag. The clock reads the system clock unless pinned.
 */
#include "CliPlatform.h"

#include <cstdio>
#include <ctime>

#include "MutantShelf.h"
#include "imaging/WriteFailure.h"
#include "language/ShownText.h"
#include "platform/CautiousAnswer.h"

namespace {

// The diagnostic boxes of internal inconsistencies; the program goes on after them.
const std::string kDiagnosticCaption = "Display";
// The question asked when a mutant tree arises: "<parent>" + kMutantQuestion.
const std::string kMutantCaption = "変異種発生";
const std::string kMutantQuestion = "の変異種が発生しました。保存しますか？";

// Writes a line already in the language shown.
void WriteError(const std::string& file, const std::string& shown)
{
    if (file.empty()) {
        std::fprintf(stderr, "sylvoseer-cli: %s\n", shown.c_str());
    } else {
        std::fprintf(stderr, "sylvoseer-cli: %s: %s\n", file.c_str(), shown.c_str());
    }
}

bool IsMutantPrompt(const MessageBoxRequest& request)
{
    // Both the Yes/No buttons and the caption must match, so any other Yes/No question gets the
    // cautious answer.
    return request.buttons == MessageButtons::YesNo && request.caption == kMutantCaption;
}

}  // namespace

void CliPlatform::Install(const DesktopServices& desktop)
{
    // This object is passed for five service roles; only the desktop services come from outside.
    InstallPlatform({this, this, this, this, this, desktop});
}

int CliPlatform::ErrorCount() const
{
    int count = 0;
    for (const ShownMessage& message : messages_) {
        count += message.isError ? 1 : 0;
    }
    return count;
}

MessageAnswer CliPlatform::ShowMessage(const MessageBoxRequest& request)
{
    if (IsMutantPrompt(request)) {
        messages_.push_back({request.caption, request.text, false});
        if (mutantShelf_ == nullptr) {
            return MessageAnswer::No;
        }
        // If the question text is absent, rfind gives npos and substr keeps the whole text as the
        // parent.
        const auto end = request.text.rfind(kMutantQuestion);
        mutantParent_ = request.text.substr(0, end);
        mutantAccepted_ = true;
        return MessageAnswer::Yes;
    }
    // Any caption other than kDiagnosticCaption counts toward ErrorCount.
    const bool isError = request.caption != kDiagnosticCaption;
    messages_.push_back({request.caption, request.text, isError});
    WriteError(subject_, ShownText(request.caption) + ": " + ShownText(request.text));
    return CautiousAnswer(request.buttons);
}

FileDialogResult CliPlatform::OpenFile(const FileDialogRequest&)
{
    return {};
}

FileDialogResult CliPlatform::SaveFile(const FileDialogRequest&)
{
    // Only the mutant prompt's Yes leads here; any other save dialog is cancelled.
    if (mutantShelf_ == nullptr || !mutantAccepted_) {
        return {};
    }
    FileDialogResult result;
    result.accepted = true;
    result.path = mutantShelf_->StagedPath(mutantParent_);
    mutantAccepted_ = false;
    return result;
}

std::optional<std::uint32_t> CliPlatform::ChooseColour(const ColourDialogRequest&)
{
    return std::nullopt;
}

std::optional<std::string> CliPlatform::ChooseFolder(const FolderDialogRequest&)
{
    return std::nullopt;
}

std::int64_t CliPlatform::NowSeconds()
{
    return pinned_ ? *pinned_ : systemClock_.NowSeconds();
}

LocalTime CliPlatform::LocalNow()
{
    // A pinned time becomes a calendar time in UTC, not the local zone, so the result does not
    // depend on the machine's time zone.
    return pinned_ ? UtcCalendar(*pinned_) : systemClock_.LocalNow();
}

void ReportError(const std::string& file, const std::string& text)
{
    WriteError(file, ShownText(text));
}

void ReportError(const std::string& file, const std::string& text, int error)
{
    WriteError(file, WithSystemReason(ShownText(text), error));
}
