// The window as a screen reader reads it: the real program on an Xvfb server of the test's own,
// with a private session bus and the accessibility bus of at-spi2-core, its tree read over
// AT-SPI by pyatspi (accessible_tree.py). Every skinned child has a name and a role, the buttons
// a press action, and pressing the close button by that action ends the program as a click does.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "settings/MInitInfo.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

struct Accessible {
    int depth = 0;
    std::string role;
    std::string name;
    std::string actions;
};

class AccessibilityTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        server_ = std::make_unique<XvfbServer>("640x480x24");
        ASSERT_NE(server_->display(), nullptr) << "Xvfb did not start";
        // A socket path must be short: the test's own folder is too deep for one.
        busSocket_ = "/tmp/sylvoseer-a11y-" + std::to_string(::getpid());
        bus_ = "unix:path=" + busSocket_;
        sessionBus_ =
            Spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--address=" + bus_}, {});
        ASSERT_GT(sessionBus_, 0);
        for (int i = 0; i < 50 && !fs::exists(busSocket_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        accessibilityBus_ = Spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
                                  SessionEnvironment());
        ASSERT_GT(accessibilityBus_, 0);
        MakeProgramFolder();
    }

    void TearDown() override
    {
        for (pid_t pid : {program_, accessibilityBus_, sessionBus_}) {
            if (pid > 0) {
                EndProcess(pid, SIGTERM);
            }
        }
        server_.reset();
        std::error_code ignored;
        fs::remove(busSocket_, ignored);
        TestPlatform::TearDown();
    }

    std::vector<std::string> SessionEnvironment() const
    {
        return {"DISPLAY=" + server_->name(), "DBUS_SESSION_BUS_ADDRESS=" + bus_};
    }

    // A program folder with settings (no first-start question), the skin and the part library,
    // with the catalogues beside it as in the build folder.
    void MakeProgramFolder() const
    {
        const fs::path data = fs::path(SYLVOSEER_SOURCE_DIR) / "data";
        const fs::path folder = tempDir / "bin";
        fs::create_directory(folder);
        fs::copy_file(fs::path(SYLVOSEER_BINARY_DIR) / "bin" / "sylvoseer", folder / "sylvoseer");
        fs::create_directory_symlink(data / "skin", folder / "skin");
        fs::create_directory_symlink(data / "imga", folder / "imga");
        fs::create_directory_symlink(fs::path(SYLVOSEER_BINARY_DIR) / "share", tempDir / "share");
        MInitInfo settings;
        settings.SetDefaultFolders(nullptr, "sylvoseer.ini", folder.string() + "/");
        settings.Save(nullptr, "sylvoseer.ini", folder.string() + "/");
    }

    void StartProgram(const std::string& locale)
    {
        std::vector<std::string> env = SessionEnvironment();
        env.insert(env.end(), {"QT_QPA_PLATFORM=xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1",
                               "LANG=" + locale, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="});
        program_ = Spawn({(tempDir / "bin" / "sylvoseer").string()}, env);
        ASSERT_GT(program_, 0);
    }

    // accessible_tree.py with `arguments`: its exit status and output.
    std::pair<int, std::string> ReadOverAtSpi(const std::string& arguments) const
    {
        const std::string command = "env DISPLAY=" + server_->name() +
                                    " DBUS_SESSION_BUS_ADDRESS=" + bus_ + " /usr/bin/python3 " +
                                    SYLVOSEER_SOURCE_DIR + "/tests/window/accessible_tree.py " +
                                    arguments + " 2>/dev/null";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[512];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        const int status = pipe == nullptr ? -1 : ::pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    // The program's accessible objects, once its window has its eight children.
    std::vector<Accessible> Tree() const
    {
        std::vector<Accessible> tree;
        for (int i = 0; i < 100 && tree.size() < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            tree.clear();
            const auto [status, out] = ReadOverAtSpi("tree");
            std::istringstream lines(out);
            for (std::string line; status == 0 && std::getline(lines, line);) {
                Accessible accessible;
                std::istringstream fields(line);
                std::string depth;
                std::getline(fields, depth, '|');
                accessible.depth = std::stoi(depth);
                std::getline(fields, accessible.role, '|');
                std::getline(fields, accessible.name, '|');
                std::getline(fields, accessible.actions);
                tree.push_back(accessible);
            }
        }
        return tree;
    }

    std::unique_ptr<XvfbServer> server_;
    std::string busSocket_;
    std::string bus_;
    pid_t sessionBus_ = 0;
    pid_t accessibilityBus_ = 0;
    pid_t program_ = 0;
};

struct ChildCase {
    const char* role;
    const char* name;
    bool presses;
};

TEST_F(AccessibilityTest, EveryChildHasANameAndARoleAndTheCloseActionEndsTheProgram)
{
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import pyatspi' 2>/dev/null"), 0)
        << "python3-pyatspi is missing (scripts/install-deps.sh installs it)";
    StartProgram("en_US.UTF-8");
    const std::vector<Accessible> tree = Tree();
    ASSERT_GE(tree.size(), 10u);
    const ChildCase expected[] = {
        {"push button", "Menu", true},        {"push button", "Plant Tree", true},
        {"push button", "Hide Window", true}, {"push button", "Close", true},
        {"image", "Flower part", false},      {"image", "Leaf part", false},
    };
    for (const ChildCase& c : expected) {
        const auto found = std::find_if(tree.begin(), tree.end(),
                                        [&](const Accessible& a) { return a.name == c.name; });
        ASSERT_NE(found, tree.end()) << c.name;
        EXPECT_EQ(found->role, c.role) << c.name;
        EXPECT_EQ(found->actions.find("Press") != std::string::npos, c.presses) << c.name;
    }
    for (const Accessible& a : tree) {
        EXPECT_NE(a.role, "filler") << a.name;
        EXPECT_FALSE(a.name.empty()) << a.role;
    }
    EXPECT_EQ(ReadOverAtSpi("press Close").first, 0);
    EXPECT_EQ(WaitForExit(program_, 20), 0);
    program_ = 0;
    EXPECT_TRUE(fs::exists(tempDir / "bin" / "sylvoseer.ini"));
}

}  // namespace
