// The program under a real X server, as a person loses a garden: killed a few seconds after the
// first start's Yes, the next start resumes the garden; another canvas handed over by a second
// start with No to the save question, then the session's end, leaves the garden in "gardens";
// a second start while the running program shows an error box is answered at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/TreeParts.h"
#include "engine/TreeMakers.h"
#include "parts/PartLibrary.h"
#include "settings/MInitInfo.h"
#include "window/X11ProgramFixture.h"

namespace {

namespace fs = std::filesystem;

class X11GardenSafetyTest : public X11ProgramFixture {
protected:
    void SetUp() override
    {
        X11ProgramFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        MakeGardenProgramFolder();
        fs::create_directories(tempDir / "run");
        fs::permissions(tempDir / "run", fs::perms::owner_all);  // as a runtime folder is made
    }

    std::vector<std::string> Environment() const
    {
        std::vector<std::string> environment = ProgramEnvironment();
        environment.push_back("XDG_RUNTIME_DIR=" + (tempDir / "run").string());
        return environment;
    }

    pid_t StartProgram(const std::vector<std::string>& arguments = {}) const
    {
        std::vector<std::string> command = {(tempDir / "sylvoseer").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Spawn(command, Environment());
    }

    // Settings that ask nothing while the garden grows, and a canvas w x h with the default tree
    // at `name`.
    void WriteSettingsAndCanvas(const std::string& name, int w, int h) const
    {
        const std::string folder = tempDir.string() + "/";
        MInitInfo settings;
        settings.SetDefaultFolders(nullptr, "sylvoseer.ini", folder);
        settings.noMutantPrompt = 1;
        settings.Save(nullptr, "sylvoseer.ini", folder);
        MCanvas canvas;
        canvas.CreateCanvas(nullptr, w, h, 0x00405060, 0, MImage(), 30);
        LoadPartsFromInfo(canvas.slots[0], nullptr, {1, 1, 1, 1}, folder, kDefaultPartInfoFiles);
        BuildDefaultTree(canvas.slots[0], w / 2, h - 1, 90);
        canvas.slots[0].status = 1;
        canvas.treeCount = 1;
        ASSERT_EQ(SaveKi3(nullptr, canvas, (tempDir / name).string()), 0);
    }

    // The canvas a file holds; an empty one when it cannot be read.
    static MCanvas Read(const fs::path& path)
    {
        MCanvas canvas;
        OpenCanvas(nullptr, canvas, path.string());
        return canvas;
    }

    std::vector<fs::path> KeptGardens() const
    {
        std::vector<fs::path> kept;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(tempDir / "gardens", error)) {
            kept.push_back(entry.path());
        }
        return kept;
    }
};

TEST_F(X11GardenSafetyTest, AGardenKilledFiveSecondsAfterYesIsResumedByTheNextStart)
{
    program_ = StartProgram();
    ASSERT_GT(program_, 0);
    const std::optional<QRect> question = FindWindow("はじめての起動");
    ASSERT_TRUE(question.has_value()) << "the first-start question did not show";
    PressKeyOver(*question, XK_Return);  // Yes
    const auto yes = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    // On a slow machine the first day may still be growing: the garden is killed as soon as it
    // has reached the disk, which is before it is first shown.
    for (int i = 0; i < 600 && !fs::exists(tempDir / "default.qob"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(kill(program_, SIGKILL), 0);
    waitpid(program_, nullptr, 0);
    program_ = 0;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - yes);
    RecordProperty("secondsFromYesToKill", static_cast<int>(seconds.count()));
    const int trees = Read(tempDir / "default.qob").treeCount;
    EXPECT_GE(trees, 20);

    program_ = StartProgram();
    ASSERT_GT(program_, 0);
    ASSERT_TRUE(FindWindow("sylvoseer").has_value());
    EXPECT_FALSE(FindWindow("はじめての起動", 20).has_value()) << "the question came again";
    ASSERT_EQ(kill(program_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(program_, 30), 0);
    program_ = 0;
    EXPECT_GE(Read(tempDir / "default.qob").treeCount, trees);
}

TEST_F(X11GardenSafetyTest, AnotherCanvasOpenedWithNoKeepsTheGardenInGardens)
{
    WriteSettingsAndCanvas("default.qob", 320, 240);
    WriteSettingsAndCanvas("other.qob", 200, 100);
    program_ = StartProgram();
    ASSERT_GT(program_, 0);
    ASSERT_TRUE(FindWindow("sylvoseer").has_value());

    const pid_t second = StartProgram({(tempDir / "other.qob").string()});
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitForExit(second, 20), 0);
    const std::optional<QRect> question = FindWindow("保存？");
    ASSERT_TRUE(question.has_value()) << "the save question did not show";
    PressKeyOver(*question, XK_Tab);  // from Yes to No
    PressKeyOver(*question, XK_space);
    for (int i = 0; i < 100 && FindWindow("保存？", 1).has_value(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The session ends.
    ASSERT_EQ(kill(program_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(program_, 30), 0);
    program_ = 0;

    const std::vector<fs::path> kept = KeptGardens();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]).treeLayer.width, 320);
    EXPECT_EQ(Read(tempDir / "default.qob").treeLayer.width, 200);
    EXPECT_EQ(Read(tempDir / "other.qob").treeLayer.width, 200);
}

TEST_F(X11GardenSafetyTest, ASecondStartIsAnsweredWhileAnErrorBoxIsOpen)
{
    WriteSettingsAndCanvas("default.qob", 320, 240);
    WriteWholeFile((tempDir / "damaged.qob").string(), "not a canvas");
    program_ = StartProgram({(tempDir / "damaged.qob").string()});
    ASSERT_GT(program_, 0);
    // The garden is resumed, then the save question of the named file: No, then its error box.
    const std::optional<QRect> question = FindWindow("保存？");
    ASSERT_TRUE(question.has_value()) << "the save question did not show";
    PressKeyOver(*question, XK_Tab);
    PressKeyOver(*question, XK_space);
    const std::optional<QRect> error = FindWindow("エラー");
    ASSERT_TRUE(error.has_value()) << "the error box did not show";

    const auto start = std::chrono::steady_clock::now();
    const pid_t second = StartProgram();
    ASSERT_GT(second, 0);
    // Unanswered, a later start waits 30 s for the running one and fails; the bound leaves room
    // for a second program's start on a busy machine or in the checked (sanitized) build.
    EXPECT_EQ(WaitForExit(second, 10), 0) << "the running program did not answer";
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    RecordProperty("secondStartMilliseconds", static_cast<int>(milliseconds.count()));

    PressKeyOver(*error, XK_Return);
    ASSERT_EQ(kill(program_, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(program_, 30), 0);
    program_ = 0;
    EXPECT_EQ(Read(tempDir / "default.qob").treeLayer.width, 320);
}

}  // namespace
