#include "garden/Garden.h"

#include <filesystem>

#include "canvas/CanvasDialogs.h"
#include "canvas/CanvasFile.h"
#include "canvas/SampleGarden.h"
#include "garden/AutomaticFiles.h"
#include "garden/KeptGardens.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"

namespace {

std::string DefaultCanvasPath()
{
    return ProgramFolder() + kDefaultCanvasFile;
}

bool IsAutomaticFile(const std::string& path)
{
    return IsOneOf(path, AutomaticFiles(ProgramFolder()));
}

}  // namespace

Garden::Garden()
{
    canvas_.canvasExists = 0;
    canvas_.savedUnderName = 0;
    // The garden is only composed, and composing reads a solid colour by itself.
    canvas_.planeForSolidColour = false;
}

const MImage& Garden::Compose()
{
    if (!inGrowthUpdate_) {
        picture_.Invalidate();
    }
    // Composing forgets the rows drawn on; the next save of "default.qob" still needs them.
    saver_.TakeMarks(*picture_.Changes());
    return picture_.Update(canvas_);
}

const MImage& Garden::ComposeAndSave(CommandTarget* window)
{
    const MImage& picture = Compose();
    // A desktop that refuses the wallpaper holds its own message, not the save; a disk that stays
    // full is reported once, not every update.
    SaveDefault(window, DefaultCanvasSaver::Report::FirstOfRun);
    return picture;
}

int Garden::GrowOneUpdate(CommandTarget* window, int steps, GrowthTickOptions options)
{
    options.changedRows = picture_.Changes();
    inGrowthUpdate_ = true;
    const int result = GrowthTick(window, canvas_, ProgramFolder(), steps, options);
    inGrowthUpdate_ = false;
    return result;
}

int Garden::SaveDefault(CommandTarget* window, DefaultCanvasSaver::Report report)
{
    saver_.TakeMarks(*picture_.Changes());
    return saver_.Save(window, canvas_, ProgramFolder(), report);
}

bool Garden::KeepBeforeReplace(CommandTarget* window)
{
    if (Exists()) {
        // A failure is shown; the garden as last written is still kept below.
        SaveDefault(window);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(DefaultCanvasPath(), error)) {
        return !Exists();
    }
    return !KeepGarden(window, DefaultCanvasPath(), ProgramFolder(), Platform().clock->LocalNow())
                .empty();
}

bool Garden::Resume(CommandTarget* window)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(DefaultCanvasPath(), error)) {
        return false;
    }
    if (saver_.Open(window, canvas_, DefaultCanvasPath()) == 0) {
        canvas_.savedUnderName = 0;
        canvas_.currentCanvasPath.clear();
    }
    return true;
}

int Garden::Open(CommandTarget* window, const std::string& path)
{
    if (SameFile(path, DefaultCanvasPath())) {
        return Resume(window) && Exists() ? 0 : -1;
    }
    if (!KeepBeforeReplace(window)) {
        return -1;
    }
    return saver_.Open(window, canvas_, path);
}

bool Garden::StartSampleGarden(CommandTarget* window, SampleGardenPlan plan)
{
    if (!KeepBeforeReplace(window)) {
        return false;
    }
    plan.planted = [this, window] { SaveDefault(window); };
    plan.changedRows = saver_.Changes();
    MakeSampleGarden(window, canvas_, plan);
    return true;
}

bool Garden::StartNew(CommandTarget* window, int width, int height, std::uint32_t colour,
                      int interval, GrowthTickOptions options)
{
    if (!KeepBeforeReplace(window)) {
        return false;
    }
    canvas_.ClearTreeSlots();
    canvas_.CreateCanvas(window, width, height, colour, 0, MImage(), interval);
    // The wallpaper wrote the empty canvas: the saver must learn every row the tree draws on.
    options.changedRows = picture_.Changes();
    GrowDefaultTree(window, canvas_, ProgramFolder(), options);
    // The wallpaper showed the empty canvas; the grown tree reaches the disk at once too.
    SaveDefault(window);
    return true;
}

int Garden::SaveUnderName(CommandTarget* window, std::string& folder)
{
    if (canvas_.savedUnderName == 1 && !IsAutomaticFile(canvas_.currentCanvasPath)) {
        SaveKi3(window, canvas_, canvas_.currentCanvasPath);
        return 0;
    }
    return SaveCanvasAsDialog(window, canvas_, folder, IsAutomaticFile, SaveCommand::Save);
}

int Garden::SaveAs(CommandTarget* window, std::string& folder)
{
    return SaveCanvasAsDialog(window, canvas_, folder, IsAutomaticFile, SaveCommand::SaveAs);
}

bool Garden::SaveOnExit(CommandTarget* window, int exitSaveMode, std::string& folder,
                        ExitQuestions questions)
{
    if (!Exists()) {
        return true;
    }
    const bool defaultSaved = SaveDefault(window) == 0;
    if (exitSaveMode != 1) {
        return true;
    }
    if (canvas_.savedUnderName == 1 && !IsAutomaticFile(canvas_.currentCanvasPath)) {
        // The canvas's own file gets the bytes just written, so closing writes the canvas once.
        if (defaultSaved) {
            SaveKi3FromDefault(window, canvas_, ProgramFolder(), canvas_.currentCanvasPath);
        } else {
            SaveKi3(window, canvas_, canvas_.currentCanvasPath);
        }
        return true;
    }
    if (questions == ExitQuestions::NoneAsked) {
        return true;
    }
    ShowMessage("保存するファイル名を指定してください。", "QOBファイルの保存", window);
    return SaveAs(window, folder) >= 0;
}
