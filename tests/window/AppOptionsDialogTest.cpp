// Dialog 104: the mutant prompt, the closing mode, both associations and the autostart entry,
// from the settings and back into the settings file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WindowFixture.h"
#include "backends/linux/AutostartEntry.h"
#include "backends/linux/SpawnCommandRunner.h"
#include "desktop/dialogs/AppOptionsDialog.h"
#include "desktop/widgets/CommandNumbers.h"

namespace {

// The config home is redirected into the test folder, so the autostart entry is written and
// removed only there. TearDown restores the earlier value.
class AppOptionsDialogTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        previousConfig_ = previous == nullptr ? std::string() : previous;
        // Set before Start, so everything the window does after starting sees the test folder.
        setenv("XDG_CONFIG_HOME", TempPath("config").c_str(), 1);
        Start();
    }

    void TearDown() override
    {
        // An empty saved value means the variable is unset again.
        if (previousConfig_.empty()) {
            unsetenv("XDG_CONFIG_HOME");
        } else {
            setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
        }
        WindowFixture::TearDown();
    }

    std::string EntryPath() const { return TempPath("config/autostart/sylvoseer.desktop"); }

private:
    std::string previousConfig_;
};

TEST_F(AppOptionsDialogTest, OpensFromItsCommandWithTheSettingsChecked)
{
    InitInfo().noMutantPrompt = 1;
    InitInfo().exitSaveMode = 2;
    InitInfo().kiAssociated = 1;
    std::vector<int> checked;
    answer = [&](MTemplateDialog& dialog) {
        for (int number : {1007, 1010, 1008, 1009, 1012, 1013, 1014}) {
            if (dialog.IsChecked(number)) {
                checked.push_back(number);
            }
        }
        EXPECT_EQ(dialog.windowTitle(), "動作の設定");
    };
    window->HandleCommand(kCmdAppOptions);
    EXPECT_EQ(dialogs, std::vector<int>{104});
    // The settings map to boxes: noMutantPrompt 1 checks 1007, exitSaveMode 2 checks 1009, and
    // kiAssociated 1 checks 1013.
    EXPECT_EQ(checked, (std::vector<int>{1007, 1009, 1013}));
}

TEST_F(AppOptionsDialogTest, OkStoresTheChoicesAndTheCloseWritesThem)
{
    AppOptionsDialog dialog(window.get());
    dialog.SetChecked(1007, true);
    dialog.SetChecked(1008, true);
    dialog.SetChecked(1012, true);
    dialog.SetChecked(1014, true);
    // Button 1 accepts. 1008 gives exitSaveMode 1, and 1012 associates the canvas kind only, so
    // kiAssociated ends at 0.
    Click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(InitInfo().noMutantPrompt, 1);
    EXPECT_EQ(InitInfo().exitSaveMode, 1);
    EXPECT_EQ(InitInfo().qobAssociated, 1);
    EXPECT_EQ(InitInfo().kiAssociated, 0);
    EXPECT_EQ(platform.associations.associated, std::vector<DocumentKind>{DocumentKind::Canvas});
    EXPECT_TRUE(platform.messages.empty());

    // The autostart entry starts this program and is a valid desktop entry.
    const std::string entry = ReadWholeFile(EntryPath());
    // The Exec line quotes the path of the running test binary.
    EXPECT_NE(entry.find("Exec=\"" + QCoreApplication::applicationFilePath().toStdString() + "\""),
              std::string::npos);
    SpawnCommandRunner runner;
    // Validation runs only where desktop-file-validate is installed.
    if (runner.Exists("desktop-file-validate")) {
        EXPECT_TRUE(runner.Run({"desktop-file-validate", EntryPath()}).Succeeded());
    }

    // exitSaveMode 1 without a canvas asks nothing: the settings file is written.
    ASSERT_TRUE(window->RunCloseProcedure());
    MInitInfo written;
    ASSERT_EQ(written.Load(nullptr, "sylvoseer.ini", ProgramFolder()), 0);
    EXPECT_EQ(written.noMutantPrompt, 1);
    EXPECT_EQ(written.exitSaveMode, 1);
    EXPECT_EQ(written.qobAssociated, 1);
}

TEST_F(AppOptionsDialogTest, UncheckingStartupRemovesOnlyItsEntry)
{
    ASSERT_EQ(RegisterAutostart(XdgFolders::FromEnvironment(), "/opt/sylvoseer/sylvoseer"), 0);
    WriteWholeFile(TempPath("config/autostart/other.desktop"), "[Desktop Entry]\n");
    AppOptionsDialog dialog(window.get());
    // The entry registered above is found, so the box starts checked.
    EXPECT_TRUE(dialog.IsChecked(1014));
    dialog.SetChecked(1014, false);
    Click(dialog, 1);
    EXPECT_FALSE(std::filesystem::exists(EntryPath()));
    EXPECT_EQ(ReadWholeFile(TempPath("config/autostart/other.desktop")), "[Desktop Entry]\n");
}

TEST_F(AppOptionsDialogTest, UnwritableAutostartFolderIsReported)
{
    // A plain file named "config" prevents the autostart folder from being created, which gives
    // exactly one message.
    WriteWholeFile(TempPath("config"), "a file where the folder should be");
    AppOptionsDialog dialog(window.get());
    dialog.SetChecked(1014, true);
    Click(dialog, 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "スタートアップへの登録に失敗しました。");
}

TEST_F(AppOptionsDialogTest, CancelChangesNothing)
{
    AppOptionsDialog dialog(window.get());
    dialog.SetChecked(1007, true);
    dialog.SetChecked(1009, true);
    dialog.SetChecked(1014, true);
    // Button 2 cancels: no setting, entry or association changes, even with three boxes checked.
    Click(dialog, 2);
    EXPECT_EQ(InitInfo().noMutantPrompt, 0);
    EXPECT_EQ(InitInfo().exitSaveMode, 0);
    EXPECT_FALSE(std::filesystem::exists(EntryPath()));
    EXPECT_TRUE(platform.associations.associated.empty());
    EXPECT_TRUE(platform.associations.unassociated.empty());
}

}  // namespace
