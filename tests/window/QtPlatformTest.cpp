// The desktop platform's real Qt boxes and dialogs, driven while they run modally: Qt's own
// texts read in the program's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/qt/QtPlatform.h"
#include "language/LanguageChoice.h"
#include "language/ShownText.h"
#include "support/TestPlatform.h"
#include "ui/UiTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Drives the modal boxes and dialogs that the platform's calls open.
class ModalDialogTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        QtTestApp();
    }

    // Runs `act` on the modal dialog of type T once it shows (the call that opened it is still
    // running); the act must end the dialog.
    template <typename T>
    void WhenShown(std::function<void(T&)> act)
    {
        QTimer* poll = polls_.emplace_back(std::make_unique<QTimer>()).get();
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                poll->stop();
                act(*dialog);
            }
        });
        poll->start(10);
    }

private:
    std::vector<std::unique_ptr<QTimer>> polls_;
};

class QtPlatformTest : public ModalDialogTest {
protected:
    // A save request with the canvas dialog's filters, starting in the test's folder.
    FileDialogRequest CanvasSaveRequest() const
    {
        FileDialogRequest request;
        request.title = "キャンバスを保存する";
        request.filters = {{"QOB (*.QOB)", "*.qob;*.QOB"}, {"PNG (*.PNG)", "*.png;*.PNG"}};
        request.initialName = "default.qob";
        request.initialFolder = tempDir.string();
        return request;
    }

    QtPlatform qt;
};

TEST_F(QtPlatformTest, QuestionBoxButtonsAreJapanese)
{
    QString yes;
    QString no;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        yes = box.button(QMessageBox::Yes)->text();
        no = box.button(QMessageBox::No)->text();
        box.button(QMessageBox::No)->click();
    });
    const MessageAnswer answer = qt.ShowMessage(
        {"現在のキャンバスを保存しますか？", "保存？", nullptr, MessageButtons::YesNo, ""});
    EXPECT_EQ(answer, MessageAnswer::No);
    EXPECT_TRUE(yes.startsWith(QStringLiteral("はい"))) << yes.toStdString();
    EXPECT_TRUE(no.startsWith(QStringLiteral("いいえ"))) << no.toStdString();
}

TEST_F(QtPlatformTest, FileDialogAcceptButtonIsJapanese)
{
    QString accept;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        accept = dialog.labelText(QFileDialog::Accept);
        dialog.reject();
    });
    EXPECT_FALSE(qt.SaveFile(CanvasSaveRequest()).accepted);
    EXPECT_TRUE(accept.contains(QStringLiteral("保存"))) << accept.toStdString();
}

// Each type names its patterns once, as Qt filters by them.
TEST_F(QtPlatformTest, FileTypesListTheirPatternsOnce)
{
    QStringList shown;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        shown = dialog.nameFilters();
        dialog.reject();
    });
    EXPECT_FALSE(qt.SaveFile(CanvasSaveRequest()).accepted);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("QOB (*.qob *.QOB)"));
    EXPECT_EQ(shown[1], QStringLiteral("PNG (*.png *.PNG)"));
}

TEST_F(QtPlatformTest, SaveDialogProposesTheNameAndTheFilterGivesTheExtension)
{
    QString proposed;
    bool stayedOpen = false;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        proposed = dialog.selectedFiles().value(0);
        dialog.selectNameFilter(dialog.nameFilters().value(1));  // PNG
        dialog.selectFile(QStringLiteral(".png"));               // only an extension
        WhenShown<QMessageBox>([](QMessageBox& box) { box.accept(); });
        QMetaObject::invokeMethod(&dialog, "accept");  // as the Save button does
        stayedOpen = dialog.isVisible();
        dialog.selectFile(QStringLiteral("garden"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    const FileDialogResult result = qt.SaveFile(CanvasSaveRequest());
    EXPECT_EQ(fs::path(proposed.toStdString()), tempDir / "default.qob");
    EXPECT_TRUE(stayedOpen);
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.path, (tempDir / "garden.png").string());
    EXPECT_EQ(result.filterIndex, 2);
}

// The file list's size, type and date columns show their whole texts ("66.0 KiB", not "66…iB").
TEST_F(QtPlatformTest, FileListColumnsShowTheirWholeTexts)
{
    WriteWholeFile(TempPath("garden.qob"), std::string(67584, 'x'));
    std::vector<std::string> cut;
    int columns = 0;
    int rows = 0;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        const auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(files, nullptr);
        const QModelIndex folder = files->index(QString::fromStdString(tempDir.string()));
        for (int i = 0; i < 500 && files->rowCount(folder) == 0; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QHeaderView* header = list->header();
        columns = header->count();
        rows = files->rowCount(folder);
        // A cell's text with the view's margins beside it, and the column's heading.
        const int margins =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) {
                continue;
            }
            int need = header->fontMetrics().horizontalAdvance(
                files->headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < files->rowCount(folder); ++row) {
                const QString text = files->index(row, column, folder).data().toString();
                need = std::max(need, list->fontMetrics().horizontalAdvance(text) + margins);
            }
            if (header->sectionSize(column) < need) {
                cut.push_back(files->headerData(column, Qt::Horizontal).toString().toStdString() +
                              ": " + std::to_string(header->sectionSize(column)) + " of " +
                              std::to_string(need));
            }
        }
        dialog.reject();
    });
    EXPECT_FALSE(qt.SaveFile(CanvasSaveRequest()).accepted);
    EXPECT_GE(columns, 4);
    EXPECT_EQ(rows, 1) << "the file is listed";
    EXPECT_EQ(cut, std::vector<std::string>{});
}

TEST_F(QtPlatformTest, PictureDialogWithoutAFolderOpensInThePicturesFolder)
{
    const fs::path pictures = tempDir / "Bilder";
    fs::create_directories(pictures);
    fs::create_directories(tempDir / "config");
    WriteWholeFile((tempDir / "config" / "user-dirs.dirs").string(),
                   "XDG_PICTURES_DIR=\"" + pictures.string() + "\"\n");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((tempDir / "config").string()));
    QString opened;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        dialog.reject();
    });
    FileDialogRequest request;
    request.filters = {{"PNG (*.PNG)", "*.png;*.PNG"}};
    request.defaultFolder = DefaultFolder::Pictures;
    qt.OpenFile(request);
    if (hadConfig) {
        qputenv("XDG_CONFIG_HOME", oldConfig);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(fs::path(opened.toStdString()), pictures);
}

// Qt's own words in the boxes and dialogs the program shows (a message box's buttons, the colour
// dialog, the file and folder dialogs, a line edit's context menu) follow the program's language:
// Japanese through Qt's Japanese translations, English otherwise. Each is photographed into
// build/qt-dialogs/<language>/ to be looked at.
class QtOwnTexts : public ModalDialogTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        UseLanguage(GetParam());
        qt = std::make_unique<QtPlatform>();
    }

    void TearDown() override
    {
        qt.reset();
        UseLanguage(kSourceLanguage);
        ModalDialogTest::TearDown();
    }

    // Notes the texts a person reads on `widget` (its title, buttons with their tooltips,
    // labels, group titles, column headings) under `where`, and photographs it.
    void Read(QWidget& widget, const std::string& where)
    {
        const auto note = [&](const QString& text) {
            if (!text.isEmpty()) {
                texts.emplace_back(where, text);
            }
        };
        note(widget.windowTitle());
        for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(&widget)) {
                note(button->text());
                note(button->toolTip());
            }
        }
        for (const QLabel* label : widget.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&widget)) {
                note(label->text());
            }
        }
        for (const QGroupBox* group : widget.findChildren<QGroupBox*>()) {
            note(group->title());
        }
        for (const QHeaderView* header : widget.findChildren<QHeaderView*>()) {
            for (int i = 0; header->model() != nullptr && i < header->count(); ++i) {
                note(header->model()->headerData(i, header->orientation()).toString());
            }
        }
        for (const QAction* action : widget.actions()) {
            note(action->text());
        }
        const QString folder = QString::fromStdString(
            (fs::path(SYLVOSEER_BINARY_DIR) / "qt-dialogs" / GetParam()).string());
        QDir().mkpath(folder);
        widget.grab().save(folder + u'/' + QString::fromStdString(where) + QStringLiteral(".png"));
    }

    std::unique_ptr<QtPlatform> qt;
    std::vector<std::pair<std::string, QString>> texts;
};

// Qt's words that every language keeps.
bool IsKeptAsItIs(const QString& word)
{
    return word == u"OK" || word == u"HTML";
}

// A word of two letters or more, in a text without its shortcut (a menu item's "\tCtrl+Z" names
// the keys as their caps do).
bool HasEnglishWord(const QString& text)
{
    static const QRegularExpression kWord(QStringLiteral("[A-Za-z]{2,}"));
    for (auto it = kWord.globalMatch(text.section(u'\t', 0, 0)); it.hasNext();) {
        if (!IsKeptAsItIs(it.next().captured())) {
            return true;
        }
    }
    return false;
}

bool HasJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3040 && c.unicode() <= 0x30FF) ||
               (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || c.unicode() >= 0xFF00;
    });
}

TEST_P(QtOwnTexts, BoxesAndDialogsReadInTheProgramsLanguage)
{
    if (std::string(GetParam()) == kSourceLanguage) {
        ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                      QStringLiteral("/qtbase_ja.qm")))
            << "Qt's Japanese translations are missing (qt6-translations-l10n)";
    }
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        Read(box, "message-box");
        box.button(QMessageBox::Cancel)->click();
    });
    qt->ShowMessage(
        {"現在のキャンバスを保存しますか？", "保存？", nullptr, MessageButtons::YesNoCancel, ""});

    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
        Read(dialog, "colour-dialog");
        dialog.reject();
    });
    qt->ChooseColour({0x00336699, nullptr, nullptr});

    // The type column of the file list names a folder through Qt's translations (a file's type is
    // the MIME database's comment, in the locale's language).
    fs::create_directories(tempDir / "trees");
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        Read(dialog, "save-dialog");
        const auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        texts.emplace_back("folder type",
                           files->type(files->index(QString::fromStdString(TempPath("trees")))));
        dialog.reject();
    });
    FileDialogRequest save;
    save.title = "キャンバスを保存する";
    save.filters = {{"QOB (*.QOB)", "*.qob;*.QOB"}};
    save.initialFolder = tempDir.string();
    qt->SaveFile(save);

    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        Read(dialog, "folder-dialog");
        dialog.reject();
    });
    qt->ChooseFolder({"スキンのフォルダを指定", tempDir.string(), nullptr});

    QLineEdit edit(QStringLiteral("sakura"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    menu->popup(QPoint(0, 0));
    Read(*menu, "line-edit-menu");
    menu->hide();

    ASSERT_GT(texts.size(), 40u);
    for (const auto& [where, text] : texts) {
        if (std::string(GetParam()) == kSourceLanguage) {
            EXPECT_FALSE(HasEnglishWord(text)) << where << ": " << text.toStdString();
        } else {
            EXPECT_FALSE(HasJapanese(text)) << where << ": " << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, QtOwnTexts, ::testing::Values("ja", "en"));

}  // namespace
