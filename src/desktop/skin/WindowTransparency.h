#pragma once
// The main window's see-through setting, from the settings record's transparencyMode: 0 follows
// the skin's layer settings, 1 makes the whole window `opacity` see-through, anything else makes
// it opaque. Where the desktop has no window transparency, modes 0 and 1 change nothing.
class MSkinnedWindow;

void ApplyWindowTransparency(MSkinnedWindow& window);
