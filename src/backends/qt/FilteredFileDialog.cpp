/*
 * Builds a Qt file dialog from a FileDialogRequest: title, start folder, filters, proposed name,
 * side places and column widths. It keeps the request's filters so that accept() can complete a
 * typed save name under the filter in force. FilterIndex turns Qt's selected filter back into the
 * request's 1-based numbering.
 */
#include "backends/qt/FilteredFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <QTreeView>
#include <QUrl>

#include "language/ShownText.h"
#include "platform/SaveFileName.h"

namespace {

// The explicit length copies every byte of the string, including any embedded NUL, rather than
// stopping at the first.
QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "PNG (*.png *.PNG)": Qt separates patterns with blanks where the callers use ';', and shows
// the patterns it filters by, so a description that names its own ("PNG (*.PNG)") loses them
// rather than show two lists.
QStringList NameFilters(const std::vector<FileFilter>& filters)
{
    QStringList list;
    for (const FileFilter& filter : filters) {
        // Example: patterns "*.png;*.PNG" become "*.png *.PNG", and description "PNG (*.PNG)"
        // loses its own list, so the filter reads "PNG (*.png *.PNG)".
        QString patterns = FromUtf8(filter.patterns);
        patterns.replace(u';', u' ');
        QString description = FromUtf8(ShownText(filter.description));
        const qsizetype open = description.lastIndexOf(QStringLiteral(" ("));
        // open > 0 keeps a description that begins with " (", so a description is never cut down
        // to nothing.
        if (open > 0 && description.endsWith(u')')) {
            description.truncate(open);
        }
        list << description + QStringLiteral(" (") + patterns + u')';
    }
    return list;
}

QString StartFolder(const FileDialogRequest& request)
{
    // The Pictures folder is used only when no folder is remembered and the request asks for it.
    // An empty initialFolder with any other default is passed as empty.
    if (!request.initialFolder.empty() || request.defaultFolder != DefaultFolder::Pictures) {
        return FromUtf8(request.initialFolder);
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

}  // namespace

FilteredFileDialog::FilteredFileDialog(QWidget* owner, const FileDialogRequest& request,
                                       AcceptMode mode)
    : QFileDialog(owner, FromUtf8(ShownTextIn(request.titleContext, request.title)),
                  StartFolder(request)),
      filters_(request.filters)
{
    setAcceptMode(mode);
    const bool mustExist = (request.options & kFileMustExist) != 0;
    // Only an open dialog with kFileMustExist requires an existing file; a save dialog always
    // accepts new names.
    setFileMode(mode == AcceptOpen && mustExist ? ExistingFile : AnyFile);
    if ((request.options & kOverwritePrompt) == 0) {
        setOption(DontConfirmOverwrite);
    }
    const QStringList filters = NameFilters(filters_);
    setNameFilters(filters);
    // filterIndex counts from 1; 0 or an index past the last filter leaves Qt's first filter
    // selected.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.initialName.empty()) {
        selectFile(FromUtf8(request.initialName));
    }
    // The request's places are appended after Qt's default side entries rather than replacing
    // them.
    QList<QUrl> side = sidebarUrls();
    for (const std::string& place : request.places) {
        side << QUrl::fromLocalFile(FromUtf8(place));
    }
    setSidebarUrls(side);
    FitFileColumns();
}

void FilteredFileDialog::FitFileColumns()
{
    // The list's size, type and date columns as wide as what they show, the name taking the rest.
    auto* files = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files == nullptr) {
        return;  // the desktop's own dialog
    }
    QHeaderView* header = files->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

int FilteredFileDialog::FilterIndex() const
{
    // indexOf gives -1 when the selected filter is not in the list, so this returns 0 for "none".
    return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
}

void FilteredFileDialog::accept()
{
    const QStringList files = selectedFiles();
    // A FilterIndex of 0 wraps to the largest size_t here, so the check against filters_.size()
    // below also catches "no filter".
    const std::size_t filter = static_cast<std::size_t>(FilterIndex() - 1);
    // Open dialogs, empty selections, folders (which Qt then enters) and unknown filters get Qt's
    // plain behaviour.
    if (acceptMode() != AcceptSave || files.isEmpty() || QFileInfo(files.front()).isDir() ||
        filter >= filters_.size()) {
        QFileDialog::accept();
        return;
    }
    const std::string completed =
        CompleteSaveName(files.front().toUtf8().toStdString(), filters_[filter]);
    // An empty completion means the name was refused, so the dialog stays open for another name.
    if (completed.empty()) {
        QMessageBox::information(this, windowTitle(),
                                 FromUtf8(ShownText("ファイル名を入力してください。")));
        return;
    }
    // The completed name is selected before accepting, so selectedFiles() then returns it to the
    // caller.
    selectFile(FromUtf8(completed));
    QFileDialog::accept();
}
