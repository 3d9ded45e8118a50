#pragma once
// Open and save file dialogs. Filters are (description, patterns) pairs, patterns separated by ';'
// ("*.ki;*.KI"); filterIndex counts from 1 as the program's callers expect.
#include <string>
#include <vector>

class CommandTarget;

struct FileFilter {
    std::string description;  // UTF-8, shown to the user
    std::string patterns;     // "*.png;*.jpg"
};

enum FileDialogOption : unsigned {
    kFileMustExist = 1u << 0,
    kPathMustExist = 1u << 1,
    kOverwritePrompt = 1u << 2,
    kHideReadOnly = 1u << 3,
};

// Where a dialog opens when the caller remembers no folder (an empty initialFolder).
enum class DefaultFolder { Current, Pictures };

// A save dialog hands back the typed name as SaveFileName.h completes it under the chosen filter.
struct FileDialogRequest {
    std::string title;
    // The message context that tells this dialog's title apart from another dialog's same title
    // in a translation (ShownTextIn); empty for none.
    std::string titleContext;
    std::vector<FileFilter> filters;
    int filterIndex = 1;
    std::string initialName;
    std::string initialFolder;
    DefaultFolder defaultFolder = DefaultFolder::Current;
    std::vector<std::string> places;  // folders offered in the dialog's side list besides its own
    unsigned options = 0;             // FileDialogOption bits
    CommandTarget* owner = nullptr;
};

struct FileDialogResult {
    bool accepted = false;  // false: the user cancelled
    std::string path;       // full path of the chosen file
    int filterIndex = 1;    // the filter in force when the dialog closed
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogResult OpenFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult SaveFile(const FileDialogRequest& request) = 0;
};
