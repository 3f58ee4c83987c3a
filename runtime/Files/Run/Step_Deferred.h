#pragma once
// The deferred lists the step owns beside the activation and object-change arrays: instances whose
// depth changed (moved to a layer of their new depth) and particle systems to destroy. They fill
// during a phase and are applied with the rest of the deferred work after it.

#include <cstdint>

class CInstance;

// Adds the instance once.
void Run_AddDepthChange(CInstance* instance);
void Run_RemoveDepthChange(CInstance* instance);
void Run_AddParticleSystemDestroy(int32_t id);
// Empties the changed-object array and the depth-changed list (pre-initialisation).
void Run_ClearDeferredLists();
// UpdateActiveLists, then the depth-changed list, the particle-system destroys and the release of
// finished audio. Entries added while a list is applied are applied in the same call.
void Run_ApplyDeferredWork();
