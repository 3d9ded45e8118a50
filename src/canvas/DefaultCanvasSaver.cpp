/*
 * Saves the canvas to the program folder's "default.qob" through SaveKi2, passing the kept band
 * cache and the rows changed since the last save. Any message box raised during the write is held
 * instead of shown, and is shown only if the save fails, as `report` allows. After a successful
 * save or open, Settle records which planes the bands describe and clears the marks. After a
 * failure the bands and that record are dropped, so the next save is whole.
 */
#include "canvas/DefaultCanvasSaver.h"

#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/MCanvas.h"
#include "platform/Platform.h"

namespace {

// While it lives, the message boxes asked for are kept in `held` (each answered OK) instead of
// shown; the platform's own message service is back once it ends.
class MessageHold : public MessageBoxService {
public:
    // The platform services in place now are kept in shown_, and a copy with only the message
    // service replaced by this object is installed; the destructor puts shown_ back.
    explicit MessageHold(std::vector<MessageBoxRequest>& held) : held_(held), shown_(Platform())
    {
        PlatformServices holding = shown_;
        holding.messages = this;
        InstallPlatform(holding);
    }
    ~MessageHold() override { InstallPlatform(shown_); }
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

    MessageAnswer ShowMessage(const MessageBoxRequest& request) override
    {
        held_.push_back(request);
        return MessageAnswer::Ok;
    }

private:
    std::vector<MessageBoxRequest>& held_;
    PlatformServices shown_;
};

}  // namespace

DefaultCanvasSaver::Planes DefaultCanvasSaver::PlanesOf(const MCanvas& canvas)
{
    Planes planes;
    planes.stamp = canvas.planesStamp;
    planes.trees = canvas.treeLayer.pixels.begin();
    planes.mask = canvas.coverMask.begin();
    planes.width = canvas.treeLayer.width;
    planes.height = canvas.treeLayer.height;
    return planes;
}

void DefaultCanvasSaver::Settle(const MCanvas& canvas)
{
    bandsOf_ = PlanesOf(canvas);
    changes_.Reset(canvas.treeLayer.height);
}

void DefaultCanvasSaver::TakeMarks(const ChangedRows& rows)
{
    if (rows.Height() != changes_.Height()) {
        bandsOf_.reset();  // marks of another picture: none of the kept bands can be trusted
        return;
    }
    for (std::int32_t row = 0; row < rows.Height(); ++row) {
        if (rows.IsMarked(row)) {
            changes_.MarkWrapped(row, 1);
        }
    }
}

int DefaultCanvasSaver::Save(CommandTarget* window, const MCanvas& canvas,
                             const std::string& programFolder, Report report)
{
    // If the planes were made anew (another stamp, storage address or size), the kept bands
    // describe something else, so they are dropped and every band is compressed again.
    if (bandsOf_ != PlanesOf(canvas)) {
        bands_.Clear();
    }
    CanvasFileOptions options;
    options.bands = &bands_;
    options.changedRows = &changes_;
    std::vector<MessageBoxRequest> messages;
    int result = 0;
    {
        // The hold ends with this block, so the platform's own message service is back before any
        // held message is shown below.
        const MessageHold hold(messages);
        result = SaveKi2(window, canvas, programFolder, options);
    }
    if (result == 0) {
        Settle(canvas);
        failureShown_ = false;
        return 0;
    }
    bands_.Clear();
    bandsOf_.reset();
    // With FirstOfRun, only the first failure after a success shows its messages; a successful
    // save sets failureShown_ back to false.
    if (report == Report::Always || !failureShown_) {
        for (const MessageBoxRequest& message : messages) {
            Platform().messages->ShowMessage(message);
        }
        failureShown_ = true;
    }
    return result;
}

int DefaultCanvasSaver::Open(CommandTarget* window, MCanvas& canvas, const std::string& path)
{
    CanvasFileOptions options;
    options.bands = &bands_;
    // No changedRows are given, so Load_QOB only fills the band cache from the file; Settle then
    // starts the marks afresh.
    const int result = OpenCanvas(window, canvas, path, options);
    if (result == 0) {
        Settle(canvas);
    } else {
        bands_.Clear();
        bandsOf_.reset();
    }
    return result;
}
