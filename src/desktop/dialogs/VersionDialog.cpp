#include "desktop/dialogs/VersionDialog.h"

#include <QLineEdit>

#include "desktop/window/MMainWindow.h"

VersionDialog::VersionDialog(MMainWindow& window)
    : MTemplateDialog(&window, DialogTemplateNumbered(110))
{
    Edit(1015)->setText(QStringLiteral("（なし）"));
}

void RunVersionDialog(MMainWindow& window)
{
    VersionDialog dialog(window);
    window.RunDialog(dialog);
}
