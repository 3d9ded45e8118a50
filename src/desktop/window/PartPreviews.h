#pragma once
// The flower and leaf previews and the two name lines of the main window, redrawn for the
// current tree (slot 0): after a tree file was loaded, after a skin change and after the
// application settings changed.
#include "desktop/widgets/PartComposition.h"

class MMainWindow;

// Redraws both previews and sets both name lines. 0, or -1 (nothing redrawn) when the current
// tree has no name.
int RefreshPartPreviews(MMainWindow& window);
// Sets the second name line: the current tree's file name or, while the last update could not make
// the canvas the wallpaper, that it is not set and which picture the user may set by hand.
void ShowTreeFileLine(MMainWindow& window);
