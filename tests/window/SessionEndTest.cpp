// The signals that end a session (SIGTERM at a logout, SIGHUP, SIGINT) reach the window through
// its event loop: the garden and the settings are saved as at a session end, nothing is asked,
// and the program ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <thread>

#include "WindowFixture.h"
#include "canvas/CanvasFile.h"
#include "desktop/window/SessionSignals.h"

namespace {

class SessionEndTest : public WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        InitInfo().noMutantPrompt = 1;
        Start();
        window->StartGarden(200, 150, 30);
        window->move(40, 30);
        std::filesystem::remove(TempPath("default.qob"));
        std::filesystem::remove(SettingsPath());
    }

    // Runs the event loop's work until the window has closed (at most a few seconds).
    void ProcessUntilClosed()
    {
        for (int i = 0; i < 200 && !window->HasClosed(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_P(SessionEndTest, SignalSavesTheGardenAndTheSettingsAndEnds)
{
    int handed = 0;
    {
        const SessionSignals signals([&](int signal) {
            handed = signal;
            window->EndOnSignal();
        });
        ASSERT_EQ(std::raise(GetParam()), 0);
        // The handler itself only wakes the loop: nothing is saved before the loop runs.
        EXPECT_FALSE(window->HasClosed());
        ProcessUntilClosed();
    }
    EXPECT_EQ(handed, GetParam());
    EXPECT_TRUE(window->HasClosed());
    EXPECT_TRUE(ReadWholeFile(TempPath("default.qob")) == WholeSave());
    MInitInfo saved;
    ASSERT_EQ(saved.Load(nullptr, "sylvoseer.ini", ProgramFolder()), 0);
    EXPECT_EQ(saved.windowLeft, 40);
    EXPECT_EQ(saved.windowTop, 30);
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SessionEndTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

class SignalEndTest : public SessionEndTest {};

// "Save under a name on closing" with a canvas that has none: a signal asks nothing (nobody may
// be there to answer) and still ends the program with the garden in default.qob.
TEST_F(SignalEndTest, AsksNoNameForAnUnnamedCanvas)
{
    InitInfo().exitSaveMode = 1;
    const SessionSignals signals([&](int) { window->EndOnSignal(); });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ProcessUntilClosed();
    EXPECT_TRUE(window->HasClosed());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_TRUE(ReadWholeFile(TempPath("default.qob")) == WholeSave());
}

// The handlers the process had are back once the signals are no longer handed over.
TEST_F(SignalEndTest, PreviousHandlersAreRestored)
{
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    {
        const SessionSignals signals([](int) {});
        struct sigaction during {};
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A signal the program was started with ignored (nohup) stays ignored.
TEST_F(SignalEndTest, IgnoredSignalStaysIgnored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGHUP, &ignore, &before);
    {
        const SessionSignals signals([&](int) { window->EndOnSignal(); });
        ASSERT_EQ(std::raise(SIGHUP), 0);
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(window->HasClosed());
    }
    sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
