#pragma once
// Qt's file dialog set up from a request, with the program's save rules: accepting a save
// completes the typed name under the filter in force (platform/SaveFileName.h), and a name that
// is only an extension keeps the dialog open with a message. Without a remembered folder, a
// picture dialog opens in the user's Pictures folder (XDG user dirs). The file list's columns
// other than the name are as wide as their texts.
#include <QFileDialog>
#include <vector>

#include "platform/FileDialogService.h"

class FilteredFileDialog : public QFileDialog {
public:
    FilteredFileDialog(QWidget* owner, const FileDialogRequest& request, AcceptMode mode);

    // The filter in force, counting from 1 as requests do (0 for none).
    int FilterIndex() const;

    void accept() override;

private:
    void FitFileColumns();

    std::vector<FileFilter> filters_;
};
