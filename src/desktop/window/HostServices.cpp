// The two redraws the main window does for its dialogs (see DialogHost).
#include "desktop/skin/WindowTransparency.h"
#include "desktop/window/MMainWindow.h"
#include "desktop/window/PartPreviews.h"

void MMainWindow::ShowCurrentTree()
{
    RefreshPartPreviews(*this);
}

void MMainWindow::ApplyTransparency()
{
    ApplyWindowTransparency(*this);
    update();
}
