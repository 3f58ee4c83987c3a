#pragma once
// Deferred structural changes: during a phase of the step, activation changes and object changes
// only fill arrays; UpdateActiveLists applies them after the phase, when no walk of the room's
// lists is under way.

class CInstance;

// Applies the pending activation changes and re-files changed objects; answers 0.
int UpdateActiveLists();
void Run_ApplyActivationChanges();
void Run_AddActivationChange(CInstance* instance);
// Takes a freed instance out of the deferred arrays and the depth-changed list.
void Run_RemoveFromDeferredLists(CInstance* instance);
