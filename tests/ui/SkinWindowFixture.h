#pragma once
// A fixture for the skin tests: the scripted platform, a temporary program folder with a fresh
// settings record, and a skinned window whose commands are recorded.
#include <filesystem>
#include <vector>

#include "UiTestSupport.h"
#include "desktop/skin/MSkinnedWindow.h"
#include "settings/ProcessValues.h"
#include "support/TestPlatform.h"

class RecordingWindow : public MSkinnedWindow {
public:
    explicit RecordingWindow(const MenuResource& menu) : MSkinnedWindow(menu) {}
    void HandleCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

class SkinWindowFixture : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        QtTestApp();
        startFolder_ = std::filesystem::current_path();
        InitInfo() = MInitInfo{};
        SetProgramFolder(tempDir.string() + "/");
        SetLayeredWindowsAvailable(true);
        window = std::make_unique<RecordingWindow>(menu);
    }
    void TearDown() override
    {
        window.reset();
        std::filesystem::current_path(startFolder_);
        TestPlatform::TearDown();
    }

    MenuResource menu;
    std::unique_ptr<RecordingWindow> window;

private:
    std::filesystem::path startFolder_;
};
