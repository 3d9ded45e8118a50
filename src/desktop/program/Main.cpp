// The desktop program: finds its folder, installs the desktop platform and runs the window.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/linux/LinuxDesktop.h"
#include "backends/linux/UserProgramFolder.h"
#include "backends/linux/X11ScreenSize.h"
#include "backends/qt/QtPlatform.h"
#include "desktop/program/ProgramOptions.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/ScreenCheck.h"
#include "desktop/window/SessionSignals.h"
#include "desktop/window/SingleInstance.h"
#include "desktop/window/StartUp.h"
#include "language/ShownText.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"
#include "settings/ProgramFolder.h"

namespace {

// The one argument is a tree file's path; a path with blanks given without quotes arrives split,
// and is joined again.
std::string ArgumentString(int argc, char** argv)
{
    std::string argument;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            argument += ' ';
        }
        argument += argv[i];
    }
    return argument;
}

// The argument as the running program must read it: without double quotes, and absolute (that
// program has another current folder).
std::string AbsoluteArgument(std::string argument)
{
    argument.erase(std::remove(argument.begin(), argument.end(), '"'), argument.end());
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
    return argument.empty() || error ? argument : absolute.string();
}

}  // namespace

int main(int argc, char** argv)
{
    // The language comes from the environment alone, so even the words printed before Qt starts
    // are in it.
    UseLocaleLanguage();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<int> answered = AnswerProgramOptions(arguments, stdout, stderr)) {
        return *answered;
    }
    const std::optional<std::string> noScreen = MissingScreenMessage(
        CurrentScreenEnvironment(std::vector<std::string>(argv, argv + argc)),
        [](const std::string& display) { return X11ScreenSize(display).size.has_value(); });
    if (noScreen) {
        std::fprintf(stderr, "sylvoseer: %s\n", ShownText(*noScreen).c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    FindProgramFolder();
    const std::string executableFolder = ProgramFolder();
    SetProgramFolder(UserProgramFolder(executableFolder, XdgFolders::FromEnvironment()));
    const std::string argument = ArgumentString(argc, argv);
    SingleInstance instance(SingleInstance::SocketPath(ProgramFolder()));
    switch (instance.HandOverOrListen(AbsoluteArgument(argument))) {
        case SingleInstance::Start::First:
            break;
        case SingleInstance::Start::HandedOver:
            return 0;  // the running program shows its window and opens the file
        case SingleInstance::Start::Failed:
            std::fprintf(stderr, "sylvoseer: %s\n",
                         ShownText("このフォルダーで動いているプログラムが応答しません。").c_str());
            return 1;
    }
    // Later starts are answered from now on, even while a box of the start-up is open; what they
    // name waits until the window is up and no box or dialog is open.
    std::unique_ptr<MMainWindow> window;
    instance.Serve(
        {[&window](const std::string& handed) { OpenHandedArgument(*window, handed); },
         [&window] { return window != nullptr && QApplication::activeModalWidget() == nullptr; },
         [] {
             if (auto* shown = dynamic_cast<MMainWindow*>(MainWindow())) {
                 shown->BringToFront();
             }
         }});
    LinuxDesktop desktop(executableFolder + "sylvoseer", ProgramFolder());
    QtPlatform platform;
    platform.Install(desktop.Services());
    window = StartProgram(argument);
    // A logout ends a program without session management by SIGTERM: it saves as at a session
    // end, then quits.
    const SessionSignals signals([&window](int) { window->EndOnSignal(); });
    const int code = QApplication::exec();
    window.reset();
    return code;
}
