#pragma once
// The deferred list the step owns beside the instances' deferred arrays (Instance_Deferred.h):
// particle systems to destroy. It fills during a phase and is applied with the rest of the deferred
// work after it.

#include <cstdint>

void Run_AddParticleSystemDestroy(int32_t id);
// Empties the changed-object array and the depth-changed list (pre-initialisation).
void Run_ClearDeferredLists();
// UpdateActiveLists and the particle systems' depth changes, then the depth-changed list, the
// particle-system destroys and the release of finished audio. Entries added while a list is applied
// are applied in the same call.
void Run_ApplyDeferredWork();
