// Starting the window without a screen: a message in words and status 1, not Qt's abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "desktop/window/ScreenCheck.h"

namespace {

// One check of MissingScreenMessage: the environment, what the stubbed X probe answers, which
// display the probe should be asked about, and a piece of the expected message.
struct Case {
    const char* what;
    ScreenEnvironment environment;
    bool xAnswers;
    const char* asked;     // the X display asked about, empty when none is asked
    const char* expected;  // a part of the message, or nullptr for none
};

TEST(ScreenCheckTest, SaysWhyThereIsNoScreen)
{
    // Read together, the cases show the X probe is asked only when an X display is set and no
    // Wayland session or offscreen platform choice comes first. For example, ":93" with a silent
    // probe yields a message naming ":93", while ":0" with an answering probe yields none.
    const Case cases[] = {
        {"no display at all", {"", "", "", ""}, false, "", "DISPLAY も WAYLAND_DISPLAY も"},
        {"X display that does not answer",
         {"", "", ":93", ""},
         false,
         ":93",
         "画面 :93 に接続できません"},
        {"X display that answers", {"", "", ":0", ""}, true, ":0", nullptr},
        {"Wayland session", {"", "", ":0", "wayland-0"}, false, "", nullptr},
        {"platform chosen by argument", {"offscreen", "", ":0", ""}, false, "", nullptr},
        {"platform chosen by variable", {"", "offscreen", ":0", ""}, false, "", nullptr},
    };
    for (const Case& c : cases) {
        // Stays empty if the probe is never called, so comparing it with c.asked also checks
        // whether the probe ran.
        std::string asked;
        const auto message = MissingScreenMessage(c.environment, [&](const std::string& display) {
            asked = display;
            return c.xAnswers;
        });
        if (c.expected == nullptr) {
            EXPECT_FALSE(message.has_value()) << c.what;
        } else {
            ASSERT_TRUE(message.has_value()) << c.what;
            EXPECT_NE(message->find(c.expected), std::string::npos) << c.what << ": " << *message;
            // Every refusal, whatever its cause, points to sylvoseer-cli.
            EXPECT_NE(message->find("sylvoseer-cli"), std::string::npos) << c.what;
        }
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

TEST(ScreenCheckTest, PlatformArgumentIsReadFromTheCommandLine)
{
    // The value after "-platform" becomes platformArgument. Without that flag, platformArgument is
    // empty.
    EXPECT_EQ(CurrentScreenEnvironment({"sylvoseer", "-platform", "offscreen", "tree.ki"})
                  .platformArgument,
              "offscreen");
    EXPECT_EQ(CurrentScreenEnvironment({"sylvoseer", "tree.ki"}).platformArgument, "");
}

// The message is in the locale's language only, though it is printed before Qt starts.
TEST(ScreenCheckTest, ProgramWithoutScreenSaysSoInTheLocalesLanguageAndEndsWithStatusOne)
{
    const struct {
        const char* lang;
        const char* expected;
    } cases[] = {
        {"ja_JP.UTF-8",
         "sylvoseer: ウインドウを表示する画面がありません"
         "（DISPLAY も WAYLAND_DISPLAY も設定されていません）。\n"
         "ウインドウなしで樹を育てるには sylvoseer-cli を使ってください。\n"},
        {"en_US.UTF-8",
         "sylvoseer: no screen to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
         "set).\n"
         "To grow trees without a window, use sylvoseer-cli.\n"},
        {"C",
         "sylvoseer: no screen to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
         "set).\n"
         "To grow trees without a window, use sylvoseer-cli.\n"},
    };
    for (const auto& c : cases) {
        // Unsetting LANGUAGE, LC_ALL and LC_MESSAGES leaves LANG alone to choose the language. The
        // "C" locale then gives the English text. Without DISPLAY and WAYLAND_DISPLAY the program
        // has no screen; "2>&1" makes the comparison cover stderr too.
        const std::string command =
            std::string(
                "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE "
                "-u LC_ALL -u LC_MESSAGES LANG=") +
            c.lang + " " + SYLVOSEER_BINARY_DIR + "/bin/sylvoseer 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        // Appends chunks until fread returns 0 at end of output.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, n);
        }
        // pclose gives the child's wait status. WIFEXITED fails if the program died by a signal,
        // as an abort would.
        const int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 1) << output;
        EXPECT_EQ(output, c.expected) << c.lang;
    }
}

}  // namespace
