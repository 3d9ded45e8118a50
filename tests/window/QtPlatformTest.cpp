// The desktop platform's real Qt boxes and dialogs, driven while they run modally: Qt's own
// texts read Japanese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "backends/qt/QtPlatform.h"
#include "support/TestPlatform.h"
#include "ui/UiTestSupport.h"

namespace {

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
        QObject::connect(&poll_, &QTimer::timeout, [this, act] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                poll_.stop();
                act(*dialog);
            }
        });
        poll_.start(10);
    }

    QtPlatform qt;

private:
    QTimer poll_;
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
    FileDialogRequest request;
    request.title = "キャンバスを保存する";
    request.filters = {{"QOB (*.QOB)", "*.qob;*.QOB"}};
    request.initialFolder = tempDir.string();
    EXPECT_FALSE(qt.SaveFile(request).accepted);
    EXPECT_TRUE(accept.contains(QStringLiteral("保存"))) << accept.toStdString();
}

}  // namespace
