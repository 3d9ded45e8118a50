#include "desktop/dialogs/VersionDialog.h"

#include <QLineEdit>

#include "desktop/dialogs/DialogHost.h"

VersionDialog::VersionDialog(DialogHost& window)
    : MTemplateDialog(window.DialogParent(), DialogTemplateNumbered(110))
{
    Edit(1015)->setText(QStringLiteral("（なし）"));
}

void RunVersionDialog(DialogHost& window)
{
    VersionDialog dialog(window);
    window.RunDialog(dialog);
}
