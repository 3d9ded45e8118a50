#pragma once
// What the two settings dialogs with association boxes (112 and 104) share: a file association
// made or removed as its check box says, the setting following only what succeeded.
#include <cstdint>

class CommandTarget;

// `kind` ("KI", "QOB") ends the failure message; the messages are owned by `owner`.
void FollowAssociation(CommandTarget* owner, bool wanted, std::uint8_t& associated,
                       int (*associate)(), int (*unassociate)(), const char* kind);
