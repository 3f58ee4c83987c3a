/*
 * Changes that would disturb a walk of the room's lists are queued in the arrays of g_Instances
 * and applied later. UpdateActiveLists settles activation first and re-files changed objects
 * second, emptying each array once its entries are dealt with. For both arrays a mark on the
 * instance tells whether it is queued, so mark and array must change together.
 */
#include "Files/Instance/Instance_Deferred.h"

#include "Files/Instance/Instance_Lists.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

int UpdateActiveLists()
{
    if (!g_Instances.activationChanges.IsEmpty())
        Run_ApplyActivationChanges();
    // Read by index with the count re-read, so entries added while re-filing are applied too.
    InstanceArray& changed = g_Instances.changedObjects;
    for (int index = 0; index < changed.Count(); ++index) {
        CInstance* instance = changed[index];
        instance->RefileObjectLists();
        instance->flags &= ~INSTANCE_FLAG_OBJECT_CHANGED;
    }
    changed.Clear();
    return 0;
}

void Run_ApplyActivationChanges()
{
    // With no running room the entries are still unmarked and dropped, not kept for a later room.
    if (g_RunRoom != nullptr)
        g_RunRoom->ApplyActivationChanges();
    for (int index = 0; index < g_Instances.activationChanges.Count(); ++index)
        g_Instances.activationChanges[index]->inActivationChanges = false;
    g_Instances.activationChanges.Clear();
}

void Run_AddActivationChange(CInstance* instance)
{
    if (g_Instances.activationChanges.Add(instance))
        instance->inActivationChanges = true;
}

void Run_AddDepthChange(CInstance* instance) { g_Instances.depthChanges.Add(instance); }

void Run_RemoveDepthChange(CInstance* instance) { g_Instances.depthChanges.Remove(instance); }

void Run_RemoveFromDeferredLists(CInstance* instance)
{
    // The marks save a search for instances that are not queued; the depth array has no mark, so
    // it is searched on each call.
    if (instance->inActivationChanges) {
        g_Instances.activationChanges.Remove(instance);
        instance->inActivationChanges = false;
    }
    if ((instance->flags & INSTANCE_FLAG_OBJECT_CHANGED) != 0)
        g_Instances.changedObjects.Remove(instance);
    Run_RemoveDepthChange(instance);
}
