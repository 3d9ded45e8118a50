// The desktop platform's real Qt boxes and dialogs, driven while they run modally: Qt's own
// texts read Japanese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "backends/qt/QtPlatform.h"
#include "support/TestPlatform.h"
#include "ui/UiTestSupport.h"

namespace {

namespace fs = std::filesystem;

class QtPlatformTest : public TestPlatform {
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

private:
    std::vector<std::unique_ptr<QTimer>> polls_;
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
        {"現在のキャンバスを保存しますか？", "保存？", nullptr, MessageButtons::YesNo});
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

}  // namespace
