#pragma once
// A menu resource as data: the entries of a menu bar, each a plain item or a popup with items.
// The program never shows the bar itself, only popups of it (the menu button's, the tray icon's).
#include <string>
#include <vector>

class QMenu;

struct MenuEntry {
    int number = 0;                // command number; 0 with empty text in a popup: a separator
    std::string text;              // UTF-8, '&' marks the access key
    std::vector<MenuEntry> items;  // a popup's entries; a popup has `popup` set
    bool popup = false;
};

using MenuResource = std::vector<MenuEntry>;

// The popups of the program's menu resource that are shown.
inline constexpr int kMenuButtonPopup = 0;  // under the menu button
inline constexpr int kTrayPopup = 1;        // the notification-area icon's menu

// Fills `menu` with the entries of `popup`: each action carries its command number as data.
void FillMenu(QMenu& menu, const MenuEntry& popup);
// The command number of an action made by FillMenu (0 for none).
int MenuCommand(const class QAction* action);
