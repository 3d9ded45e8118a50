/*
 * Turns menu-resource entries into Qt menus, recursing into popups, and reads each action's
 * command number back from its data.
 */
#include "desktop/widgets/MenuResource.h"

#include <QAction>
#include <QMenu>

#include "language/ShownText.h"

void FillMenu(QMenu& menu, const MenuEntry& popup)
{
    for (const MenuEntry& entry : popup.items) {
        const QString text = QString::fromStdString(ShownText(entry.text));
        if (entry.popup) {
            FillMenu(*menu.addMenu(text), entry);
        } else if (entry.number == 0 && entry.text.empty()) {
            menu.addSeparator();
        } else {
            menu.addAction(text)->setData(entry.number);
        }
    }
}

int MenuCommand(const QAction* action)
{
    return action == nullptr ? 0 : action->data().toInt();
}
