/*
 * Applies the structural work collected during a phase in one fixed order, ending with the release
 * of finished audio. The instance lists live in g_Instances, while the particle-system destroys
 * are kept here.
 */
#include "Files/Run/Step_Deferred.h"

#include <vector>

#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Services/AudioServices.h"

namespace {
std::vector<int32_t> s_particleSystemDestroys;
}  // namespace

void Run_AddParticleSystemDestroy(int32_t id) { s_particleSystemDestroys.push_back(id); }

void Run_ClearDeferredLists()
{
    // Pending particle-system destroys are not touched here.
    g_Instances.changedObjects.Clear();
    g_Instances.depthChanges.Clear();
}

void Run_ApplyDeferredWork()
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_UPDATE_ACTIVE_LISTS);
    UpdateActiveLists();
    ParticleSystem_ApplyDepthChanges();
    InstanceArray& depthChanges = g_Instances.depthChanges;
    // By index with the count re-read: a layer move may change another instance's depth.
    for (int index = 0; index < depthChanges.Count(); ++index)
        g_AssetServices.updateInstanceDepth(depthChanges[index]);
    depthChanges.Clear();
    // An index stays valid if a destroy call appends to the vector and makes it reallocate; the
    // list is emptied only after the loop.
    for (size_t index = 0; index < s_particleSystemDestroys.size(); ++index)
        g_AnimationServices.destroyParticleSystem(s_particleSystemDestroys[index]);
    s_particleSystemDestroys.clear();
    g_AudioServices.releaseFinished();
}
