#pragma once
// Dialog 111 "樹の特徴": the current tree's name, growth parameters and branch pen, its four part
// images (each kept, or chosen from the part library by name, with a preview) and the colour
// shifts of its flower and leaf. "保存する" checks every value against its range first: a value
// out of range gets a message naming its field and nothing is applied. Otherwise the values go
// into the current tree, which is then saved as the tree-save command saves it, and the main
// window's previews are redrawn. Owned by the main window, opened by one of its commands; public
// so that tests can drive it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/dialogs/MTemplateDialog.h"
#include "engine/MTree.h"

class DialogHost;
class QComboBox;
class QLabel;

// The form's template (111), its rows made from the table of features; made once, for
// DialogTemplates().
DialogTemplate TreeFeaturesTemplate();

class TreeFeaturesDialog : public MTemplateDialog {
public:
    // Works on `tree` (the current tree); saving sends the tree-save command through `host`,
    // then `showCurrentTree` redraws the window's previews and name lines.
    TreeFeaturesDialog(DialogHost& host, MTree& tree, std::function<void()> showCurrentTree);
    ~TreeFeaturesDialog() override;

    // The list of a part slot: entry 0 keeps the tree's own part, the others name the library's
    // image-info files of that kind.
    QComboBox* PartChoice(PartSlot slot) const;
    QLabel* PartPreview(PartSlot slot) const;

protected:
    void OnOk() override;
    void RedrawPictures() override;

private:
    void FillPartChoices(PartSlot slot);
    void ChoosePart(PartSlot slot, int index);
    // The part over the preview colour, scaled smoothly to the preview's device pixels.
    void ShowPreview(PartSlot slot);
    void ApplyParts(MTree& tree) const;

    DialogHost& host_;
    MTree& tree_;
    std::function<void()> showCurrentTree_;
    // Per slot: the library's image-info files (relative to the program folder) and the part
    // read from the chosen one (null while the tree's own part is kept).
    std::array<std::vector<std::string>, 4> libraryFiles_;
    std::array<std::unique_ptr<MPartImage>, 4> chosen_;
};

// Opens the form for the current tree; with no tree (an empty program) a message instead.
void RunTreeFeaturesDialog(DialogHost& host, MTree& tree, std::function<void()> showCurrentTree);
