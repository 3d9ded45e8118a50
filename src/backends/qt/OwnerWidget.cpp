/*
 * Returns the owner itself when it is a QWidget. Otherwise, including for a null owner, it returns
 * Qt's active window, which may itself be null.
 */
#include "backends/qt/OwnerWidget.h"

#include <QApplication>
#include <QWidget>

#include "platform/CommandTarget.h"

QWidget* OwnerWidget(CommandTarget* owner)
{
    if (auto* widget = dynamic_cast<QWidget*>(owner); widget != nullptr) {
        return widget;
    }
    return QApplication::activeWindow();
}
