/*
 * Applies and records the main window's saved top-left corner in the settings, and does neither
 * when the Qt platform's name starts with "wayland".
 */
#include "desktop/window/WindowPosition.h"

#include <QGuiApplication>
#include <QWidget>

#include "settings/MInitInfo.h"

bool ProgramPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void PlaceAtSavedPosition(QWidget& window, const MInitInfo& info)
{
    if (ProgramPlacesWindows()) {
        window.move(info.windowLeft, info.windowTop);
    }
}

void StoreWindowPosition(const QWidget& window, MInitInfo& info)
{
    if (ProgramPlacesWindows()) {
        // Read from the frame, because move places the frame's corner there too.
        info.windowLeft = window.frameGeometry().left();
        info.windowTop = window.frameGeometry().top();
    }
}
