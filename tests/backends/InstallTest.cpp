// `cmake --install` of the desktop data into a private prefix: a valid desktop entry, a MIME
// package the database tools accept, the icons in the hicolor theme, the example timer, and the
// installed data linked into the per-user program folder of a copy started from that prefix.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "PrivateXdgFolders.h"
#include "backends/linux/SpawnCommandRunner.h"
#include "backends/linux/UserProgramFolder.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;

class InstallTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        UsePrivateXdgFolders(tempDir);
        prefix = TempPath("prefix");
        ASSERT_TRUE(runner
                        .Run({"cmake", "--install", SYLVOSEER_BINARY_DIR, "--prefix", prefix,
                              "--component", "data"})
                        .Succeeded());
    }

    SpawnCommandRunner runner;
    std::string prefix;
};

TEST_F(InstallTest, DesktopEntryIsValidAndTheDocumentsAreKnown)
{
    const std::string entry = prefix + "/share/applications/io.github.sylvoseer.desktop";
    EXPECT_TRUE(runner.Run({"desktop-file-validate", entry}).Succeeded());
    EXPECT_NE(ReadWholeFile(entry).find("application/x-sylvoseer-tree;"), std::string::npos);

    for (const char* icon :
         {"48x48/apps/sylvoseer.png", "48x48/mimetypes/sylvoseer-tree.png",
          "16x16/mimetypes/sylvoseer-canvas.png", "scalable/mimetypes/sylvoseer-tree.svg"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix + "/share/icons/hicolor/" + icon)) << icon;
    }

    // The installed package, compiled as a system would, makes .qob files canvas files.
    ASSERT_TRUE(runner.Run({"update-mime-database", prefix + "/share/mime"}).Succeeded());
    ::setenv("XDG_DATA_HOME", (prefix + "/share").c_str(), 1);
    WriteWholeFile(TempPath("garden.QOB"), "x");
    const CommandResult info =
        runner.Run({"gio", "info", "-a", "standard::content-type", TempPath("garden.QOB")});
    EXPECT_NE(info.output.find("standard::content-type: application/x-sylvoseer-canvas\n"),
              std::string::npos)
        << info.output;
}

TEST_F(InstallTest, ExampleTimerRunsTheInstalledTool)
{
    const std::string units = prefix + "/share/systemd/user/";
    EXPECT_TRUE(fs::is_regular_file(units + "sylvoseer-grow.timer"));
    const std::string service = ReadWholeFile(units + "sylvoseer-grow.service");
    EXPECT_NE(service.find("ExecStart=" + prefix + "/bin/sylvoseer-cli tick "), std::string::npos);
    EXPECT_NE(service.find("ExecStart=" + prefix + "/bin/sylvoseer-cli wallpaper "),
              std::string::npos);
}

// The timer's run is skipped while a process of the user's named like the desktop program runs.
// The service's condition is run here as the service manager runs it, the user id put in.
TEST_F(InstallTest, TimerSkipsItsRunWhileTheWindowIsOpen)
{
    const std::string service =
        ReadWholeFile(prefix + "/share/systemd/user/sylvoseer-grow.service");
    const std::string lead = "\nExecCondition=/bin/sh -c '";
    const std::size_t start = service.find(lead);
    ASSERT_NE(start, std::string::npos) << service;
    const std::size_t from = start + lead.size();
    std::string condition = service.substr(from, service.find('\'', from) - from);
    condition.replace(condition.find("%U"), 2, std::to_string(getuid()));
    const std::string programName = " sylvoseer ";
    const std::size_t named = condition.find(programName);
    ASSERT_NE(named, std::string::npos) << condition;

    // A stand-in for the window: a copy of sleep whose process name is the program's.
    const std::string window = TempPath("bin/sylvoseer");
    fs::create_directories(TempPath("bin"));
    fs::copy_file("/bin/sleep", window);
    char* const argv[] = {const_cast<char*>(window.c_str()), const_cast<char*>("60"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, window.c_str(), nullptr, nullptr, argv, environ), 0);
    const CommandResult whileOpen = runner.Run({"/bin/sh", "-c", condition});
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(whileOpen.started);
    EXPECT_EQ(whileOpen.exitStatus, 1) << "the run must be skipped, not failed";

    // With no such process the condition lets the run go (a name nothing here runs under).
    condition.replace(named, programName.size(), " nosuchwindow ");
    EXPECT_TRUE(runner.Run({"/bin/sh", "-c", condition}).Succeeded()) << condition;
}

TEST_F(InstallTest, CopyStartedFromThePrefixUsesTheUsersFolder)
{
    fs::create_directories(prefix + "/bin");
    const std::string folder = UserProgramFolder(prefix + "/bin/", {TempPath("home-data"), ""});
    EXPECT_EQ(folder, TempPath("home-data/sylvoseer/"));
    EXPECT_TRUE(fs::is_regular_file(folder + "skin/skin.txt"));
    EXPECT_TRUE(fs::is_directory(folder + "imga"));
    EXPECT_TRUE(fs::is_regular_file(folder + "icons/48x48/sylvoseer-tree.png"));
    EXPECT_TRUE(fs::is_regular_file(folder + "trees/sakura.ki"));
}
