/*
 * Formats one or two integers after "value = " and shows them in a platform message box.
 */
#include "imaging/Diagnostics.h"

#include <string>

#include "platform/Platform.h"

void ShowValue(int n)
{
    ShowMessage("value = " + std::to_string(n), "Display", MainWindow());
}

void ShowValues(int a, int b)
{
    ShowMessage("value = " + std::to_string(a) + ", " + std::to_string(b), "Display", MainWindow());
}
