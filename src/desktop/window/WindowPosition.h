#pragma once
// Where the main window stands between runs (the settings' windowLeft and windowTop). A Wayland
// client can neither place its window nor learn where it stands: there the saved position is
// not applied and is kept as it was, without a message.
class MInitInfo;
class QWidget;

// Whether the window system lets a program place its own windows.
bool ProgramPlacesWindows();
void PlaceAtSavedPosition(QWidget& window, const MInitInfo& info);
void StoreWindowPosition(const QWidget& window, MInitInfo& info);
