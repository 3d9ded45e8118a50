#include "desktop/dialogs/VersionDialog.h"

#include <QLineEdit>

#include "desktop/dialogs/DialogHost.h"
#include "language/ShownText.h"

VersionDialog::VersionDialog(DialogHost& window)
    : MTemplateDialog(window.DialogParent(), DialogTemplateNumbered(110))
{
    Edit(1015)->setText(QString::fromStdString(ShownText("（なし）")));
}

void RunVersionDialog(DialogHost& window)
{
    VersionDialog dialog(window);
    window.RunDialog(dialog);
}
