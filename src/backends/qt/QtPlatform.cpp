/*
 * Implements the platform's dialog services with real Qt dialogs, converting between the requests'
 * UTF-8 std::strings and QString. Every shown text is passed through ShownText first. Construction
 * installs Qt's translation for the shown language (when it loads) and then the folder-name
 * translator. Destruction removes both, so the object must outlive every dialog it opens. Install
 * hands this object, its SystemClock and the desktop services to InstallPlatform.
 */
#include "backends/qt/QtPlatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>

#include "backends/qt/FilteredFileDialog.h"
#include "backends/qt/OwnerWidget.h"
#include "language/ShownText.h"

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Shown(const std::string& text)
{
    return FromUtf8(ShownText(text));
}

std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

FileDialogResult RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    FilteredFileDialog dialog(OwnerWidget(request.owner), request, mode);
    FileDialogResult result;
    // A dialog that was accepted with no selected file is treated as cancelled, so result keeps
    // its default values.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return result;
    }
    result.accepted = true;
    result.path = ToUtf8(dialog.selectedFiles().front());
    result.filterIndex = dialog.FilterIndex();
    // When the selected filter matches none of the dialog's filters, the caller gets back the
    // filter it asked for.
    if (result.filterIndex < 1) {
        result.filterIndex = request.filterIndex;
    }
    return result;
}

// Packs red in the low byte, then green, then blue. Example: 0x00FF8040 gives red 0x40, green
// 0x80, blue 0xFF. The top byte is ignored.
QColor FromColourRef(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::uint32_t ToColourRef(const QColor& colour)
{
    // This is the inverse of FromColourRef, and the alpha channel is dropped. Example: red 0x40,
    // green 0x80, blue 0xFF gives 0x00FF8040.
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

}  // namespace

QtPlatform::QtPlatform()
{
    // Qt's own texts follow the program's language; without Qt's translations for it (English,
    // or a missing package) they stay English and nothing else changes.
    if (qtTexts_.load(QStringLiteral("qtbase_") + QString::fromStdString(ShownLanguage()),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Installed only when the load succeeds, so a missing translation file installs nothing.
        QApplication::installTranslator(&qtTexts_);
    }
    // Qt asks the most recently installed translator first, so the folder name is answered before
    // Qt's own translation.
    QApplication::installTranslator(&fileTypes_);
}

QtPlatform::~QtPlatform()
{
    // Both translators are members, so they are removed before they are destroyed and QApplication
    // never keeps a pointer to them.
    QApplication::removeTranslator(&fileTypes_);
    QApplication::removeTranslator(&qtTexts_);
}

void QtPlatform::Install(const DesktopServices& desktop)
{
    // One object fills all four dialog service slots; the clock is the member SystemClock, and the
    // desktop services come from the caller.
    InstallPlatform({this, this, this, this, &clock_, desktop});
}

MessageAnswer QtPlatform::ShowMessage(const MessageBoxRequest& request)
{
    QMessageBox box(OwnerWidget(request.owner));
    box.setWindowTitle(Shown(request.caption));
    box.setText(FromUtf8(ShownTextAbout(request.text, request.file)));
    switch (request.buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // exec() returns the standard button that was clicked, or another value when the box is closed
    // without one.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            // Closing the box with its frame button answers as its escape button does.
            return request.buttons == MessageButtons::Ok      ? MessageAnswer::Ok
                   : request.buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                              : MessageAnswer::Cancel;
    }
}

FileDialogResult QtPlatform::OpenFile(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

FileDialogResult QtPlatform::SaveFile(const FileDialogRequest& request)
{
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<std::uint32_t> QtPlatform::ChooseColour(const ColourDialogRequest& request)
{
    // Qt keeps one process-wide set of custom colours; the caller's table is copied in and back.
    if (request.customColours != nullptr) {
        // Qt's colour dialog has 16 custom colour slots, so the caller's table must hold at least
        // 16 entries.
        for (int i = 0; i < 16; ++i) {
            QColorDialog::setCustomColor(i, FromColourRef((*request.customColours)[i]));
        }
    }
    QColorDialog dialog(FromColourRef(request.initial), OwnerWidget(request.owner));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The table is copied back even after Cancel, so custom colours edited in the dialog are kept
    // either way.
    if (request.customColours != nullptr) {
        for (int i = 0; i < 16; ++i) {
            (*request.customColours)[i] = ToColourRef(QColorDialog::customColor(i));
        }
    }
    if (!accepted) {
        return std::nullopt;
    }
    return ToColourRef(dialog.selectedColor());
}

std::optional<std::string> QtPlatform::ChooseFolder(const FolderDialogRequest& request)
{
    const QString folder = QFileDialog::getExistingDirectory(
        OwnerWidget(request.owner), Shown(request.title), FromUtf8(request.initialFolder),
        QFileDialog::ShowDirsOnly);
    // Qt returns an empty string when the dialog is cancelled, so an empty result is reported as
    // no choice.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return ToUtf8(folder);
}
