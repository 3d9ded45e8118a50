// One program per program folder: a later start hands its argument to the running one and ends;
// a socket left by a killed program, or a lock left by one, never blocks a start. The later start
// runs on a thread of its own here, as another process would, while the test's event loop plays
// the running program.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLockFile>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "desktop/window/SingleInstance.h"
#include "support/TestPlatform.h"
#include "ui/UiTestSupport.h"

namespace {

using Start = SingleInstance::Start;

class SingleInstanceTest : public TestPlatform {
protected:
    void SetUp() override
    {
        TestPlatform::SetUp();
        QtTestApp();
        // A short name: a socket's path must fit in 108 bytes, the test's folder may not.
        socket = "/tmp/sylvoseer-single-" + std::to_string(getpid()) + ".socket";
        std::filesystem::remove(socket);
        std::filesystem::remove(socket + ".lock");
    }

    void TearDown() override
    {
        std::filesystem::remove(socket);
        std::filesystem::remove(socket + ".lock");
        TestPlatform::TearDown();
    }

    // A start of the program on another thread, its answer once the running one has served it.
    Start LaterStart(const std::string& argument)
    {
        std::future<Start> later = std::async(std::launch::async, [this, argument] {
            SingleInstance instance(socket);
            return instance.HandOverOrListen(argument);
        });
        while (later.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        return later.get();
    }

    std::string socket;
};

TEST_F(SingleInstanceTest, LaterStartsHandTheirArgumentsToTheRunningProgram)
{
    SingleInstance running(socket);
    ASSERT_EQ(running.HandOverOrListen(""), Start::First);
    std::vector<std::string> arrived;
    running.Serve({[&](const std::string& argument) { arrived.push_back(argument); }});
    EXPECT_EQ(LaterStart("/home/me/my garden.qob"), Start::HandedOver);
    EXPECT_EQ(LaterStart(""), Start::HandedOver);
    EXPECT_EQ(arrived, (std::vector<std::string>{"/home/me/my garden.qob", ""}));
}

// A start that comes while the running program cannot take its argument (a box is open) is
// answered at once; the argument waits until the program is ready, and keeps its order.
TEST_F(SingleInstanceTest, LaterStartsAreAnsweredAtOnceAndTheirArgumentsWait)
{
    SingleInstance running(socket);
    ASSERT_EQ(running.HandOverOrListen(""), Start::First);
    bool ready = false;
    int answered = 0;
    std::vector<std::string> arrived;
    running.Serve({[&](const std::string& argument) { arrived.push_back(argument); },
                   [&] { return ready; }, [&] { ++answered; }});
    EXPECT_EQ(LaterStart("/tmp/a.qob"), Start::HandedOver);
    EXPECT_EQ(LaterStart("/tmp/b.ki"), Start::HandedOver);
    EXPECT_EQ(answered, 2);
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(arrived.empty());
    ready = true;
    for (int i = 0; i < 50 && arrived.size() < 2; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(arrived, (std::vector<std::string>{"/tmp/a.qob", "/tmp/b.ki"}));
}

// A start that comes while the running program is still starting waits for it to serve.
TEST_F(SingleInstanceTest, StartsBeforeServingAreServedOnceItServes)
{
    SingleInstance running(socket);
    ASSERT_EQ(running.HandOverOrListen(""), Start::First);
    std::future<Start> later = std::async(std::launch::async, [this] {
        SingleInstance instance(socket);
        return instance.HandOverOrListen("/tmp/oak.ki");
    });
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(later.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    std::string arrived;
    running.Serve({[&](const std::string& argument) { arrived = argument; }});
    while (later.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(later.get(), Start::HandedOver);
    for (int i = 0; i < 20 && arrived.empty(); ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(arrived, "/tmp/oak.ki");
}

// A killed program leaves its socket file, with nobody listening: the next start takes it over.
TEST_F(SingleInstanceTest, StaleSocketOfAKilledProgramIsTakenOver)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(std::filesystem::exists(socket));

    SingleInstance running(socket);
    EXPECT_EQ(running.HandOverOrListen(""), Start::First);
    std::string arrived;
    running.Serve({[&](const std::string& argument) { arrived = argument; }});
    EXPECT_EQ(LaterStart("/tmp/pine.ki"), Start::HandedOver);
    EXPECT_EQ(arrived, "/tmp/pine.ki");
}

// A program killed while it held the start's lock: the lock names a process that has ended.
TEST_F(SingleInstanceTest, LockOfAKilledStartDoesNotBlock)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(QString::fromStdString(socket + ".lock"));
        _exit(lock.tryLock(0) ? 0 : 1);  // ends without unlocking: the lock file stays
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(socket + ".lock"));
    const auto started = std::chrono::steady_clock::now();
    SingleInstance running(socket);
    EXPECT_EQ(running.HandOverOrListen(""), Start::First);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(SingleInstanceSocketTest, OneNamePerUserAndProgramFolder)
{
    const std::string a = SingleInstance::SocketPath("/opt/garden/");
    EXPECT_EQ(SingleInstance::SocketPath("/opt/garden"), a);
    EXPECT_EQ(SingleInstance::SocketPath("/opt/./garden/"), a);
    EXPECT_NE(SingleInstance::SocketPath("/opt/other/"), a);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && std::strlen(runtime) < 60 && std::filesystem::is_directory(runtime)) {
        EXPECT_EQ(a.rfind(std::string(runtime) + "/sylvoseer-", 0), 0u) << a;
    }
    EXPECT_LT(a.size(), sizeof(sockaddr_un::sun_path));
}

}  // namespace
