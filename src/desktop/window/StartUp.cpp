#include "desktop/window/StartUp.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>
#include <algorithm>
#include <filesystem>

#include "desktop/skin/SkinChildren.h"
#include "desktop/skin/SkinFolder.h"
#include "desktop/widgets/UiFonts.h"
#include "desktop/window/GardenStart.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/WindowPosition.h"
#include "garden/AutomaticFiles.h"
#include "platform/Platform.h"
#include "settings/ProcessValues.h"

namespace {

void ChangeToProgramFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(ProgramFolder(), ignored);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"}) {
        const std::string path = ProgramFolder() + "icons/" + size + "/sylvoseer.png";
        if (std::filesystem::exists(path)) {
            icon.addFile(QString::fromStdString(path));
        }
    }
    return icon;
}

// A canvas file named at start does not silently take the garden's place: the garden of
// "default.qob" is resumed first, and the file then opens as the open-canvas command opens one,
// after its save question. The garden's own file is just the garden.
void OpenStartArgument(MMainWindow& window, const std::string& argument)
{
    std::string path = argument;
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    if (IsCanvasFileName(path)) {
        const bool isGarden = SameFile(path, ProgramFolder() + kDefaultCanvasFile);
        window.ResumeGarden();
        if (isGarden) {
            return;
        }
    }
    OpenCommandLineFile(window, path);
}

}  // namespace

std::unique_ptr<MMainWindow> StartProgram(const std::string& argument)
{
    InstallFontSubstitutions();
    // Window transparency: a colour key becomes a window mask, which every X server has; window
    // opacity needs a compositor and is otherwise ignored without harm.
    SetLayeredWindowsAvailable(true);
    auto window = std::make_unique<MMainWindow>();
    window->setObjectName(QStringLiteral("VelmoraNoKi"));
    window->setWindowTitle(QStringLiteral("sylvoseer"));
    window->setWindowIcon(ProgramIcon());
    ChangeToProgramFolder();
    SetMainWindow(window.get());
    const bool firstStart = IsFirstStart();
    InitInfo().Load(window.get(), kSettingsFileName, ProgramFolder());
    ReadSkin(*window);
    LoadSkinBackground(*window, "back.bmp");
    CreateSkinChildren(*window);
    ChangeToProgramFolder();
    // The skin is the whole face: no caption, no frame.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    PlaceAtSavedPosition(*window, InitInfo());
    window->FitToFace();
    window->show();
    window->raise();
    window->AddTrayIcon();
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window.get(),
                     [target = window.get()](QSessionManager& manager) {
                         if (!target->RunSessionEndProcedure()) {
                             manager.cancel();
                         }
                     });

    if (argument.empty()) {
        if (firstStart) {
            OfferNewGarden(*window);
        } else {
            window->ResumeGarden();
        }
    } else {
        OpenStartArgument(*window, argument);
    }
    if (window->Canvas().canvasExists == 1) {
        window->StartGrowthTimer();
    }
    return window;
}

void OpenHandedArgument(MMainWindow& window, const std::string& argument)
{
    window.BringToFront();
    OpenCommandLineFile(window, argument);
}
