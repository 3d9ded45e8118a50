#pragma once
// The eight skinned child windows of the main window, laid out by the skin: created once at
// start-up at the skin's rectangles, re-laid after a skin change. The current folder must be the
// skin folder (the picture names are relative).
class MSkinnedWindow;

// Close (40012), minimise (40013) and plant-tree (40010) buttons, the menu button (popup 0),
// the flower and leaf previews and the two text displays, at the rectangles as they are.
void CreateSkinChildren(MSkinnedWindow& window);
// The same windows with the new skin's rectangles (an invalid rectangle keeps the old place)
// and pictures; the text displays also take the new skin's font heights, positions and colours.
void ReapplySkinChildren(MSkinnedWindow& window);
