/*
 * Builds dialog 110 from its numbered template, puts the shown "（なし）" into edit 1015, and runs it
 * through the host.
 */
#include "desktop/dialogs/VersionDialog.h"

#include <QLineEdit>

#include "desktop/dialogs/DialogHost.h"
#include "language/ShownText.h"

VersionDialog::VersionDialog(QWidget* parent) : MTemplateDialog(parent, DialogTemplateNumbered(110))
{
    Edit(1015)->setText(QString::fromStdString(ShownText("（なし）")));
}

void RunVersionDialog(DialogHost& host)
{
    VersionDialog dialog(host.DialogParent());
    host.RunDialog(dialog);
}
