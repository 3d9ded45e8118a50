#pragma once
// A fixture for the main-window tests: the scripted platform, a program folder in the test's
// temporary folder holding the default skin and part library, and the program started in it.
// Dialogs never run modally here: the runner records them and lets the test answer.
#include <QAbstractButton>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/TreeParts.h"
#include "desktop/dialogs/MTemplateDialog.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/StartUp.h"
#include "engine/TreeFile.h"
#include "engine/TreeMakers.h"
#include "settings/ProcessValues.h"
#include "support/TestPlatform.h"
#include "ui/UiTestSupport.h"

class WindowFixture : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        QtTestApp();
        startFolder_ = std::filesystem::current_path();
        const std::filesystem::path data = std::filesystem::path(SYLVOSEER_SOURCE_DIR) / "data";
        std::filesystem::create_directory_symlink(data / "skin", tempDir / "skin");
        std::filesystem::create_directory_symlink(data / "imga", tempDir / "imga");
        InitInfo() = MInitInfo{};
        SetProgramFolder(tempDir.string() + "/");
        std::filesystem::current_path(tempDir);
    }

    void TearDown() override
    {
        window.reset();
        SetMainWindow(nullptr);
        std::filesystem::current_path(startFolder_);
        TestPlatform::TearDown();
    }

    // Starts the program; every dialog then goes to `answer` instead of running modally.
    void Start(const std::string& argument = "")
    {
        window = StartProgram(argument);
        window->SetDialogRunner([this](MTemplateDialog& dialog) {
            dialogs.push_back(dialog.objectName().toInt());
            if (answer) {
                answer(dialog);
            }
        });
        platform.messages.clear();
    }

    std::string SettingsPath() const { return TempPath("sylvoseer.ini"); }

    // What a whole save of the window's canvas as it is now writes (in a folder of its own).
    std::string WholeSave()
    {
        const std::filesystem::path folder = tempDir / "whole";
        std::filesystem::create_directories(folder);
        EXPECT_EQ(SaveKi2(nullptr, window->Canvas(), folder.string() + "/"), 0);
        std::filesystem::current_path(tempDir);
        return ReadWholeFile((folder / "default.qob").string());
    }

    // The default tree with its library parts, saved as a tree file at `name` (folders made).
    std::string WriteDefaultTree(const std::string& name)
    {
        MTree tree;
        LoadPartsFromInfo(tree, nullptr, {1, 1, 1, 1}, ProgramFolder(),
                          {"imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
                           "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"});
        BuildDefaultTree(tree, 350, 350, 90);
        std::filesystem::create_directories(std::filesystem::path(TempPath(name)).parent_path());
        EXPECT_EQ(SaveKi(tree, nullptr, TempPath(name)), 0);
        std::filesystem::current_path(tempDir);
        return TempPath(name);
    }

    std::unique_ptr<MMainWindow> window;
    std::vector<int> dialogs;
    std::function<void(MTemplateDialog&)> answer;

private:
    std::filesystem::path startFolder_;
};

inline void SetField(MTemplateDialog& dialog, int number, const QString& text)
{
    dialog.Edit(number)->setText(text);
}

inline void Click(MTemplateDialog& dialog, int number)
{
    dialog.Button(number)->click();
}
