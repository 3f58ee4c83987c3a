#pragma once
// A warning the start-up raised (a damaged file named on the command line, a damaged autosave
// restored) is made in the first room and would go with it, leaving the editor in its popup state
// with no popup to close: the start-up chain closes it before the move to the editor room, and the
// editor's first frame there opens it again.

namespace qor {

// From the start-up chain, last before the room change: closes an open warning and holds it.
void HoldStartWarning();
// From the controller's Begin Step: opens a held warning again, once.
void ShowHeldStartWarning();

}  // namespace qor
