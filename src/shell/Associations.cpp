/*
 * Turns the desktop association service's results into the program's 0 or -1 codes: a failed
 * registration shows a message naming the failed step, while a removal fails only on
 * RemovalResult::Failed.
 */
#include "shell/Associations.h"

#include "platform/Platform.h"

namespace {

int RegisterAssociation(DocumentKind kind)
{
    // Numbered as the steps run: the opener, the file type, the icon.
    const char* message = nullptr;
    switch (Platform().desktop.associations->Associate(kind)) {
        case AssociationStep::None:
            return 0;
        case AssociationStep::Opener:
            message = "RegCreateKeyExでエラーが発生しました1";
            break;
        case AssociationStep::FileType:
            message = "RegCreateKeyExでエラーが発生しました2";
            break;
        case AssociationStep::Icon:
            message = "RegCreateKeyExでエラーが発生しました3";
            break;
    }
    // The box takes ShowMessage's defaults: no owner and a single OK button.
    ShowMessage(message, "Error");
    return -1;
}

int RemoveAssociation(DocumentKind kind)
{
    // NothingThere counts as success just as Removed does, so removing an absent association
    // returns 0.
    return Platform().desktop.associations->Unassociate(kind) == RemovalResult::Failed ? -1 : 0;
}

}  // namespace

int AssociateKi()
{
    return RegisterAssociation(DocumentKind::Tree);
}

int AssociateQob()
{
    return RegisterAssociation(DocumentKind::Canvas);
}

int UnassociateKi()
{
    return RemoveAssociation(DocumentKind::Tree);
}

int UnassociateQob()
{
    return RemoveAssociation(DocumentKind::Canvas);
}
