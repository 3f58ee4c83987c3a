/*
 * Moves instances into, between and out of a room's active and deactivated lists. Registration
 * also enters an instance in the id table, the collector's roots, collision and a layer, and
 * removal undoes this. Destroying and deactivating mostly just set flags; ProcessDeferredDestroys
 * and ApplyActivationChanges act on them later, so lists are not reshaped in the middle of other
 * work. Loops here read the next link before they act, because removing an instance clears its
 * links and may free it.
 */
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

// ---- Room lists ----

void RoomInstanceList::Append(CInstance* instance)
{
    // The links live in the instance itself, so it can be in only one room list at a time.
    instance->roomNext = nullptr;
    instance->roomPrevious = last;
    (last != nullptr ? last->roomNext : first) = instance;
    last = instance;
    ++count;
}

// The instance must be in this list: nothing checks it, and a wrong list would get a wrong count
// and possibly wrong ends.
void RoomInstanceList::Remove(CInstance* instance)
{
    (instance->roomPrevious != nullptr ? instance->roomPrevious->roomNext : first) = instance->roomNext;
    (instance->roomNext != nullptr ? instance->roomNext->roomPrevious : last) = instance->roomPrevious;
    instance->roomNext = instance->roomPrevious = nullptr;
    --count;
}

bool RoomInstanceList::Contains(const CInstance* instance) const
{
    // Compares pointers, not ids, and walks the whole list when the instance is absent.
    for (const CInstance* current = first; current != nullptr; current = current->roomNext) {
        if (current == instance)
            return true;
    }
    return false;
}

namespace {
RoomInstanceList& ListHolding(CRoom* room, const CInstance* instance)
{
    // The flag decides, without a search, so it has to change together with every move between the
    // lists.
    return (instance->flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) != 0 ? room->deactivated : room->active;
}

// Frees an instance the room has let go of; a collected instance is left to the collector.
void Release(CInstance* instance)
{
    if (!g_GCEnabled)
        delete instance;
}
}  // namespace

// ---- Creation and registration ----

CInstance* CRoom::CreateInstance(float x, float y, int32_t objectIndex)
{
    auto* instance = new CInstance(x, y, g_Instances.TakeNextId(), objectIndex, true);
    RegisterNewInstance(instance);
    return instance;
}

CInstance* CRoom::CreateInstanceAtDepth(float x, float y, float depth, int32_t objectIndex)
{
    // The depth is set before registration so the instance lands on a layer of that depth.
    auto* instance = new CInstance(x, y, g_Instances.TakeNextId(), objectIndex, true);
    instance->depth = depth;
    RegisterNewInstance(instance);
    return instance;
}

CInstance* CRoom::CreateInstanceOnLayer(float x, float y, int32_t layerId, int32_t layerDepth, int32_t objectIndex)
{
    // Layer and depth are set before registration so the instance is filed on that layer.
    auto* instance = new CInstance(x, y, g_Instances.TakeNextId(), objectIndex, true);
    instance->depth = static_cast<float>(layerDepth);
    instance->layer = layerId;
    RegisterNewInstance(instance);
    return instance;
}

void CRoom::RegisterNewInstance(CInstance* instance)
{
    // This is the only difference from AddInstance, which registers an instance without making a
    // body.
    instance->CreatePhysicsBody(this);
    RegisterInstance(instance);
}

void CRoom::RegisterInstance(CInstance* instance)
{
    GC_AddRoot(instance);
    active.Append(instance);
    g_Instances.ids.Insert(instance->id, instance);
    CObject* object = instance->object;
    if (object != nullptr) {
        // The object's own flags are not looked at, only its ancestors'. The nearest ancestor with
        // either flag is enough, and the object is marked before the instance enters collision.
        for (CObject* ancestor = object->parent; ancestor != nullptr; ancestor = ancestor->parent) {
            if ((ancestor->flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_COLLISION_QUERIED)) != 0) {
                object->MarkCollisionQueried();
                break;
            }
        }
    }
    Collision_AddInstance(instance);
    Layer_PlaceInstance(&layers, instance);
}

void CRoom::AddInstance(CInstance* instance) { RegisterInstance(instance); }

// ---- Removal ----

void CRoom::TakeOut(CInstance* instance, bool unroot)
{
    // Does not touch the lists that RemoveFromLists handles, so callers call that first.
    g_Instances.ids.Remove(instance->id);
    Layer_RemoveInstance(&layers, instance);
    if (unroot)
        GC_RemoveRoot(instance);
    ListHolding(this, instance).Remove(instance);
}

void CRoom::RemoveInstance(CInstance* instance, bool unroot)
{
    instance->RemoveFromLists();
    TakeOut(instance, unroot);
    // The instance may be deleted here; callers must not use the pointer afterwards.
    Release(instance);
}

void CRoom::DetachInstance(CInstance* instance)
{
    // The object is remembered and put back so that the detached instance still has it after
    // leaving the lists. Nothing is released: the instance lives on outside the room, as Free
    // needs for carried instances.
    CObject* object = instance->object;
    instance->RemoveFromLists();
    TakeOut(instance, true);
    instance->object = object;
}

void CRoom::UnlinkInstance(CInstance* instance)
{
    // Only the room list and the collector's root are given up; the id table and the layers still
    // know the instance.
    ListHolding(this, instance).Remove(instance);
    if (g_GCEnabled)
        GC_RemoveRoot(instance);
}

void CRoom::ClearList(RoomInstanceList& list, bool fromActive)
{
    // Takes the first instance until none is left, so no next link has to be kept.
    while (list.first != nullptr) {
        CInstance* instance = list.first;
        g_Instances.ids.Remove(instance->id);
        Layer_RemoveInstance(&layers, instance);
        list.Remove(instance);
        // Instances in the deactivated list left their object lists when ApplyActivationChanges
        // moved them.
        if (fromActive)
            instance->RemoveFromLists();
        GC_RemoveRoot(instance);
        // With any other mode the instances leave the room but are not deleted here.
        if (list.ownershipMode == 1)
            Release(instance);
    }
}

void CRoom::ClearActive() { ClearList(active, true); }

void CRoom::ClearDeactivated() { ClearList(deactivated, false); }

void CRoom::RemoveManagedInstances()
{
    for (CInstance* instance = active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if ((instance->flags & INSTANCE_FLAG_MANAGED) != 0) {
            // The persistent flag is dropped before removal, so a managed instance does not leave
            // the room still marked as persistent.
            instance->flags &= ~INSTANCE_FLAG_PERSISTENT;
            RemoveInstance(instance, true);
        }
        instance = next;
    }
}

void CRoom::RunCleanUpPersistent()
{
    for (CInstance* instance = active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        // Covers the instances that Free passes over when it runs the same event.
        if ((instance->flags & INSTANCE_FLAG_PERSISTENT) != 0)
            Event_Perform(instance, instance, EVENT_CLEAN_UP, 0);
        instance = next;
    }
}

// ---- Deferred work between phases ----

void CRoom::RemoveDeletedFrom(RoomInstanceList& list)
{
    // Stops as soon as the counted deletions are done, so the rest of a long list is not walked.
    for (CInstance* instance = list.first; instance != nullptr && g_Instances.deletedCount > 0;) {
        CInstance* next = instance->roomNext;
        if ((instance->flags & INSTANCE_FLAG_DELETED) != 0) {
            RemoveInstance(instance, true);
            --g_Instances.deletedCount;
        }
        instance = next;
    }
}

void CRoom::ProcessDeferredDestroys(bool useRollbackFrame)
{
    // The comparison below is strict. At frame 10 a destroy set for frame 9 runs and one for 10
    // waits; at rollback frame 10 the limit is 11, so one for 10 runs too.
    const int64_t limit = useRollbackFrame ? g_RunFrames.rollbackFrame + 1 : g_RunFrames.frame;
    if (g_Instances.deferredDestroyCount > 0) {
        for (CInstance* instance = active.first; instance != nullptr;) {
            CInstance* next = instance->roomNext;
            if ((instance->flags & INSTANCE_FLAG_DESTROY_PENDING) != 0 && instance->destroyFrame < limit) {
                // Without the destroy event the instance gets only its clean-up event, then is
                // flagged and counted so that the removal below picks it up in this same call.
                if ((instance->flags & INSTANCE_FLAG_DESTROY_WITH_EVENT) != 0) {
                    instance->Destroy();
                } else {
                    Event_Perform(instance, instance, EVENT_CLEAN_UP, 0);
                    instance->flags |= INSTANCE_FLAG_DELETED;
                    ++g_Instances.deletedCount;
                }
                --g_Instances.deferredDestroyCount;
            }
            instance = next;
        }
    }
    const int32_t deleted = g_Instances.deletedCount;
    // Above the threshold the collision tree is reset before the removals and rebuilt once after
    // them. The choice is stored because deletedCount falls as instances go.
    const bool rebuild = deleted > ROOM_TREE_REBUILD_THRESHOLD;
    if (rebuild)
        Collision_ResetTree();
    if (deleted > 0) {
        RemoveDeletedFrom(active);
        if (g_Instances.deletedCount > 0)
            RemoveDeletedFrom(deactivated);
    }
    if (rebuild)
        Collision_RebuildTree(false);
    // Starts the next round from zero even if some counted instances were in neither list.
    g_Instances.deletedCount = 0;
}

void CRoom::ApplyActivationChanges()
{
    // The deactivated flag is the request and the list is the present state; each pass moves
    // instances where the two disagree. An instance moved here has the flag clear, so the second
    // pass leaves it alone.
    for (CInstance* instance = deactivated.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) == 0) {
            deactivated.Remove(instance);
            // A returning instance goes to the end: if B of A, B, C is deactivated, applied, then
            // reactivated, the order becomes A, C, B.
            active.Append(instance);
            instance->flags &= ~INSTANCE_FLAG_IN_DEACTIVATED_LIST;
            if (instance->object != nullptr)
                instance->JoinObjectLists(instance->object);
            Layer_ReorderInstanceElement(&layers, instance);
        }
        instance = next;
    }
    for (CInstance* instance = active.first; instance != nullptr;) {
        CInstance* next = instance->roomNext;
        if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0) {
            active.Remove(instance);
            deactivated.Append(instance);
            // While deactivated, the instance is missing from the object lists, which the first
            // pass joins again on its return.
            instance->LeaveObjectLists();
            instance->flags |= INSTANCE_FLAG_IN_DEACTIVATED_LIST;
            Layer_ReorderInstanceElement(&layers, instance);
        }
        instance = next;
    }
}
