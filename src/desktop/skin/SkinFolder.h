#pragma once
// Reading a skin folder into the main window: "skin.txt" (with the fall-back to the program's own
// "skin" folder), the face picture, and the switch to another skin folder chosen by the user.
// The skin folder is the settings record's skinFolder; these make it the current folder.
#include <string>

class MSkinnedWindow;

// Reads "skin.txt" of the skin folder (or of the program folder's "skin" folder, which then
// becomes the skin folder) into the window's skin and applies the window transparency.
// 0, or -1 after a message when no "skin.txt" is found (the skin is then unchanged).
int ReadSkin(MSkinnedWindow& window);
// Reads the face picture `name` from the skin folder; a picture that cannot be read keeps the
// previous face. Rebuilds the face surface and repaints. 0.
int LoadSkinBackground(MSkinnedWindow& window, const std::string& name);
// Asks for a skin folder, reads it, re-lays the child windows and sizes the window to the new
// face. 0, or -1 when the user cancelled (nothing changes).
int ChangeSkinFolder(MSkinnedWindow& window);
