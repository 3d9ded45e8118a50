#include "desktop/window/StartUp.h"

#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>
#include <filesystem>

#include "desktop/skin/SkinChildren.h"
#include "desktop/skin/SkinFolder.h"
#include "desktop/widgets/UiFonts.h"
#include "desktop/window/GardenStart.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/WindowPosition.h"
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
            ResumeDefaultCanvas(*window);
        }
    } else {
        OpenCommandLineFile(*window, argument);
    }
    if (window->Canvas().canvasExists == 1) {
        window->StartGrowthTimer();
    }
    return window;
}
