#pragma once
// The flower and leaf previews and the two name lines of the main window, redrawn for the
// current tree (slot 0): after a tree file was loaded, after a skin change and after the
// application settings changed.
#include "desktop/widgets/PartComposition.h"

class MMainWindow;

// Redraws both previews and sets both name lines. 0, or -1 (nothing redrawn) when the current
// tree has no name.
int RefreshPartPreviews(MMainWindow& window);
