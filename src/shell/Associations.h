#pragma once
// Opening tree files (.ki) and canvas files (.qob) with the program from the desktop: registering
// and removing each association through the platform. The caller keeps the kiAssociated and
// qobAssociated settings in step with the results.

// 0, or -1 after a message naming the step that failed (the steps done before it stay).
int AssociateKi();
int AssociateQob();

// 0 when the association is gone, also when there was none; -1 when a part could not be removed
// (the parts removed before stay removed).
int UnassociateKi();
int UnassociateQob();
