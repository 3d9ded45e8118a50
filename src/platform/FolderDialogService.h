#pragma once
// The folder chooser.
#include <optional>
#include <string>

class CommandTarget;

struct FolderDialogRequest {
    std::string title;
    std::string initialFolder;
    CommandTarget* owner = nullptr;
};

class FolderDialogService {
public:
    virtual ~FolderDialogService() = default;
    // The chosen folder's full path, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) = 0;
};
