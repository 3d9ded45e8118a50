/*
 * Implements the scripted platform by recording each request and returning the next queued answer,
 * or a fallback when the queue is empty. The message box fallback is CautiousAnswer for the box's
 * buttons. SaveFile applies CompleteSaveName as FilteredFileDialog::accept does, and it moves on
 * to the next queued answer whenever a name is refused.
 */
#include "backends/scripted/ScriptedPlatform.h"

#include "language/ShownText.h"
#include "platform/CautiousAnswer.h"
#include "platform/SaveFileName.h"

namespace {

// Pops the front of the queue, so answers are used in the order the test pushed them.
template <typename T>
T TakeOr(std::deque<T>& queue, T fallback)
{
    if (queue.empty()) {
        return fallback;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

void ScriptedPlatform::Install()
{
    InstallPlatform({this, this, this, this, this, {&wallpaper, &associations, &commands}});
}

MessageAnswer ScriptedPlatform::ShowMessage(const MessageBoxRequest& request)
{
    messages.push_back(request);
    // The request is copied, so messages keeps the program's own texts while shownMessages holds
    // the translated ones.
    MessageBoxRequest shown = request;
    shown.text = ShownTextAbout(request.text, request.file);
    shown.caption = ShownText(request.caption);
    shownMessages.push_back(std::move(shown));
    if (whileShowing) {
        whileShowing();
    }
    return TakeOr(messageAnswers, CautiousAnswer(request.buttons));
}

FileDialogResult ScriptedPlatform::OpenFile(const FileDialogRequest& request)
{
    openRequests.push_back(request);
    return TakeOr(openAnswers, FileDialogResult{});
}

FileDialogResult ScriptedPlatform::SaveFile(const FileDialogRequest& request)
{
    saveRequests.push_back(request);
    // Each refused name is recorded and the next queued answer is taken. The loop ends on an
    // answer that is not accepted, has no usable filter, or completes to a name.
    for (;;) {
        FileDialogResult answer = TakeOr(saveAnswers, FileDialogResult{});
        // A filterIndex of 0 wraps to the largest size_t, so an answer with no filter is returned
        // as it stands.
        const std::size_t filter = static_cast<std::size_t>(answer.filterIndex - 1);
        if (!answer.accepted || filter >= request.filters.size()) {
            return answer;
        }
        const std::string completed = CompleteSaveName(answer.path, request.filters[filter]);
        if (!completed.empty()) {
            answer.path = completed;
            return answer;
        }
        refusedNames.push_back(answer.path);
    }
}

std::optional<std::uint32_t> ScriptedPlatform::ChooseColour(const ColourDialogRequest& request)
{
    colourRequests.push_back(request);
    return TakeOr(colourAnswers, std::optional<std::uint32_t>{});
}

std::optional<std::string> ScriptedPlatform::ChooseFolder(const FolderDialogRequest& request)
{
    folderRequests.push_back(request);
    return TakeOr(folderAnswers, std::optional<std::string>{});
}
