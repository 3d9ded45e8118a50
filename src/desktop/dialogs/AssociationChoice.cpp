/*
 * Calls `associate` or `unassociate` as `wanted` says; a negative result shows an error ending
 * with `kind` and leaves `associated` as it was.
 */
#include "desktop/dialogs/AssociationChoice.h"

#include <string>

#include "platform/Platform.h"

void FollowAssociation(CommandTarget* owner, bool wanted, std::uint8_t& associated,
                       int (*associate)(), int (*unassociate)(), const char* kind)
{
    if (wanted) {
        if (associate() < 0) {
            ShowMessage(std::string("関連付けに失敗しました。") + kind, "エラー", owner);
        } else {
            associated = 1;
        }
    } else if (unassociate() < 0) {
        ShowMessage(std::string("関連付け解除に失敗しました。") + kind, "エラー", owner);
    } else {
        associated = 0;
    }
}
