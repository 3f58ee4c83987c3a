#include "Files/Run/Step_Deferred.h"

#include <vector>

#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Run/Step_Hooks.h"

namespace {
std::vector<int32_t> s_particleSystemDestroys;
}  // namespace

void Run_AddParticleSystemDestroy(int32_t id) { s_particleSystemDestroys.push_back(id); }

void Run_ClearDeferredLists()
{
    g_Instances.changedObjects.Clear();
    g_Instances.depthChanges.Clear();
}

void Run_ApplyDeferredWork()
{
    UpdateActiveLists();
    InstanceArray& depthChanges = g_Instances.depthChanges;
    // By index with the count re-read: a layer move may change another instance's depth.
    for (int index = 0; index < depthChanges.Count(); ++index) {
        if (g_StepHooks.updateInstanceDepth != nullptr)
            g_StepHooks.updateInstanceDepth(depthChanges[index]);
    }
    depthChanges.Clear();
    for (size_t index = 0; index < s_particleSystemDestroys.size(); ++index) {
        if (g_StepHooks.destroyParticleSystem != nullptr)
            g_StepHooks.destroyParticleSystem(s_particleSystemDestroys[index]);
    }
    s_particleSystemDestroys.clear();
    if (g_StepHooks.releaseFinishedAudio != nullptr)
        g_StepHooks.releaseFinishedAudio();
}
