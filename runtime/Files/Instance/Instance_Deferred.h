#pragma once
// Deferred structural changes: during a phase of the step, activation changes, object changes and
// depth changes only fill arrays; UpdateActiveLists applies the first two after the phase, when no
// walk of the room's lists is under way, and the step's deferred work (Files/Run/Step_Deferred.h)
// the depth changes.

class CInstance;

// Applies the pending activation changes and re-files changed objects; answers 0.
int UpdateActiveLists();
void Run_ApplyActivationChanges();
void Run_AddActivationChange(CInstance* instance);
// Adds the instance to the depth-changed list once.
void Run_AddDepthChange(CInstance* instance);
void Run_RemoveDepthChange(CInstance* instance);
// Takes a freed instance out of the deferred arrays and the depth-changed list.
void Run_RemoveFromDeferredLists(CInstance* instance);
