/*
 * Carries out the instance commands in two stages: the work on the instance happens at once, while
 * unlinking it or moving it between the room's lists waits for the room. Creation ends in
 * FinishCreation, which runs pre-create, then applies the initial variables, then runs create.
 * Destroying sets flags and raises g_Instances.deletedCount, so an instance stays linked in the
 * room for a while after it is gone, and loops must test its flags. The two cached vectors are
 * rebuilt on demand from the room's lists when a changed mark in g_Instances is set. Deactivating
 * and activating in bulk work from copies of those vectors.
 */
#include "Files/Instance/Instance_Commands.h"

#include "Files/Base/GC.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Object/Event.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"

namespace {
std::vector<CInstance*> s_activeCache;
std::vector<CInstance*> s_deactivatedCache;

// The order matters to object code: pre-create cannot see the initial variables yet, and create
// can rely on them. The created flag is set last, so it is still unset while both events run,
// unless something else has set it.
void RunCreateEvents(CInstance* instance, WZObjectBase* initialVariables)
{
    Event_Perform(instance, instance, EVENT_PRE_CREATE, 0);
    Instance_ApplyInitialVariables(instance, initialVariables);
    Event_Perform(instance, instance, EVENT_CREATE, 0);
    instance->flags |= INSTANCE_FLAG_CREATED;
}

// A method value bound to the struct is rebound to the new instance, in both places.
void RebindMethod(RValue* value, WZObjectBase* from, CInstance* to)
{
    // Three things must hold before anything is touched: the value is a non-null object, that
    // object is a method, and it is bound to the very struct the variables came from. A method
    // bound elsewhere keeps its own self.
    if (value->Kind() != VALUE_OBJECT || value->pObj == nullptr || value->pObj->objectKind != OBJECT_KIND_METHOD)
        return;
    auto* method = static_cast<CScriptRef*>(value->pObj);
    if (method->boundSelf.Kind() != VALUE_OBJECT || method->boundSelf.pObj != from)
        return;
    // A second method object is built because the struct's variable and the instance's variable
    // would otherwise share one. Each field is carried over by hand, so a new field in CScriptRef
    // that matters to calls has to be added here as well.
    auto* rebound = new CScriptRef(0, VALUE_UNSET);
    rebound->prototype = method->prototype;
    rebound->code = method->code;
    rebound->native = method->native;
    rebound->compiled = method->compiled;
    rebound->heldValue = method->heldValue;
    rebound->constructPrototype = method->constructPrototype;
    rebound->callHook = method->callHook;
    rebound->constructHook = method->constructHook;
    rebound->extra = method->extra;
    rebound->boundSelf.pObj = to;
    rebound->boundSelf.flags = 0;
    rebound->boundSelf.kind = VALUE_OBJECT;
    // GC_WriteBarrier takes the holder first and the object it now refers to second. A raw pointer
    // store does not tell the collector anything, so the barrier has to accompany it.
    GC_WriteBarrier(rebound, to);
    GC_WriteBarrier(rebound, rebound->prototype);
    value->pObj = rebound;
    // The variable being overwritten belongs to the instance, so here the instance is the holder.
    GC_WriteBarrier(to, rebound);
    method->boundSelf.pObj = to;
    GC_WriteBarrier(method, to);
}

bool ManagedCreationRefused(const CInstance* instance)
{
    // Both parts are needed: an unmanaged instance is never refused, and a managed one is refused
    // only while the lock count is above zero.
    return (instance->flags & INSTANCE_FLAG_MANAGED) != 0 && g_RunFrames.managedLockCount > 0;
}
}  // namespace

// ---- Creation ----

namespace {
// Answers false after raising, so a caller that gets control back still returns null instead of
// asking the room for an instance of an unknown object.
bool CanCreate(int32_t objectIndex)
{
    if (Object_Exists(objectIndex))
        return true;
    Error_Raise("Creating instance for non-existing object: %d", objectIndex);
    return false;
}

// What every create form does once the room made the instance.
CInstance* FinishCreation(CInstance* instance, WZObjectBase* sequenceOwner, WZObjectBase* initialVariables)
{
    // The managed flag is read from the instance itself, so this test can only come after the room
    // has made it. It comes before any event has run.
    if (ManagedCreationRefused(instance))
        Error_Raise(
            "Unable to create managed object during draw or destroy event and before the rollback start event. %s",
            "No error");
    // The sequence flags and owner are in place before the events, so pre-create and create code
    // can already see them. Without an owner both flags are left as the room set them.
    if (sequenceOwner != nullptr) {
        instance->flags |= INSTANCE_FLAG_SEQUENCE_CREATED | INSTANCE_FLAG_IN_SEQUENCE;
        instance->sequenceOwner = sequenceOwner;
        GC_WriteBarrier(instance, sequenceOwner);
    }
    RunCreateEvents(instance, initialVariables);
    return instance;
}

// Id and depth are taken from the same layer, so the instance is made at the depth of the layer it
// is put on.
CInstance* CreateOnLayer(int32_t objectIndex, float x, float y, const CLayer& layer, WZObjectBase* sequenceOwner,
    WZObjectBase* initialVariables)
{
    CInstance* instance = g_RunRoom->CreateInstanceOnLayer(x, y, layer.id, layer.depth, objectIndex);
    return FinishCreation(instance, sequenceOwner, initialVariables);
}
}  // namespace

CInstance* Instance_CreateAtDepth(
    int32_t objectIndex, float x, float y, float depth, WZObjectBase* sequenceOwner, WZObjectBase* initialVariables)
{
    // The room is tested first, so without a current room the call returns null quietly, even for
    // an object that does not exist.
    if (g_RunRoom == nullptr || !CanCreate(objectIndex))
        return nullptr;
    return FinishCreation(g_RunRoom->CreateInstanceAtDepth(x, y, depth, objectIndex), sequenceOwner, initialVariables);
}

CInstance* Instance_CreateOnLayer(
    int32_t objectIndex, float x, float y, int32_t layerId, WZObjectBase* sequenceOwner, WZObjectBase* initialVariables)
{
    if (g_RunRoom == nullptr || !CanCreate(objectIndex))
        return nullptr;
    const CLayer* layer = Layer_FindByID(&g_RunRoom->layers, layerId);
    if (layer == nullptr) {
        DebugConsole->Output("Specified layer does not exist\n");
        return nullptr;
    }
    return CreateOnLayer(objectIndex, x, y, *layer, sequenceOwner, initialVariables);
}

CInstance* instance_create_layer(int32_t objectIndex, float x, float y, const char* layerName,
    WZObjectBase* sequenceOwner, WZObjectBase* initialVariables)
{
    if (g_RunRoom == nullptr || !CanCreate(objectIndex))
        return nullptr;
    const CLayer* layer = Layer_FindByName(&g_RunRoom->layers, layerName);
    if (layer == nullptr) {
        Error_Raise("instance_create_layer :: specified layer \"%s\" does not exist", layerName);
        return nullptr;
    }
    return CreateOnLayer(objectIndex, x, y, *layer, sequenceOwner, initialVariables);
}

void Instance_ApplyInitialVariables(CInstance* instance, WZObjectBase* initialVariables)
{
    if (initialVariables == nullptr || initialVariables->variables == nullptr)
        return;
    // Runs between pre-create and create, so a value that pre-create stored under the same key is
    // replaced by the one from the struct. Keys that the struct lacks are left alone.
    for (const auto& entry : *initialVariables->variables) {
        RValue* own = instance->GetOwnVarRef(entry.key);
        *own = *entry.value;
        // The barrier is for the value as copied. If it turns out to be a method bound to the
        // struct, RebindMethod replaces it and issues its own barrier for the replacement.
        if (own->Kind() == VALUE_OBJECT)
            GC_WriteBarrier(instance, own->pObj);
        if (own->Kind() == VALUE_OBJECT && own->pObj != nullptr && own->pObj->objectKind == OBJECT_KIND_METHOD)
            RebindMethod(own, initialVariables, instance);
    }
}

CInstance* Instance_Copy(CInstance* caller, bool performEvents)
{
    if (g_RunRoom == nullptr)
        return nullptr;
    auto* copy = new CInstance(caller->x, caller->y, g_Instances.TakeNextId(), caller->object_index, true);
    // The fresh id is kept aside and written back after CopyFrom, so the copy has its own id
    // whatever CopyFrom puts there. Two instances with one id could not be told apart by a lookup.
    const int32_t id = copy->id;
    copy->CopyFrom(caller, false);
    copy->id = id;
    // The copy has not been placed on a layer, so the flag taken over from the caller must be
    // cleared before the room receives it.
    copy->flags &= ~INSTANCE_FLAG_ON_LAYER;
    g_RunRoom->AddInstance(copy);
    // The events come after AddInstance, so their code runs on an instance that is already in the
    // room.
    if (performEvents) {
        Event_Perform(copy, copy, EVENT_PRE_CREATE, 0);
        Event_Perform(copy, copy, EVENT_CREATE, 0);
        copy->flags |= INSTANCE_FLAG_CREATED;
    }
    return copy;
}

// ---- Change ----

void CInstance::ChangeInstance(int32_t objectIndex, bool performEvents)
{
    if (!Object_Exists(objectIndex)) {
        Error_Raise("Asking to change into non-existing object: %d", objectIndex);
        return;
    }
    // Changing to the object it already has does nothing at all: going from 3 to 3 with
    // performEvents set runs no destroy and no create event.
    if (objectIndex == object_index)
        return;
    if (objectKind != OBJECT_KIND_INSTANCE) {
        Error_Raise("not an instance");
        return;
    }
    if (!performEvents) {
        ChangeObject(objectIndex);
        return;
    }
    // These events must run before ChangeObject, while the instance still has its old object and
    // so that object's handlers. The destroyed flag is only tested, not set, so the instance can
    // still be destroyed later as its new object.
    if ((flags & INSTANCE_FLAG_DESTROYED) == 0) {
        Event_Perform(this, this, EVENT_DESTROY, 0);
        Event_Perform(this, this, EVENT_CLEAN_UP, 0);
    }
    ChangeObject(objectIndex);
    Event_Perform(this, this, EVENT_PRE_CREATE, 0);
    Event_Perform(this, this, EVENT_CREATE, 0);
}

// ---- Destruction ----

void CInstance::Destroy()
{
    if (objectKind != OBJECT_KIND_INSTANCE) {
        Error_Raise("not an instance");
        return;
    }
    if ((flags & INSTANCE_FLAG_DESTROYED) != 0)
        return;
    // Set before the events, so a Destroy call from inside the destroy or clean-up event stops at
    // the test above. Set afterwards, such a call would recurse without end.
    flags |= INSTANCE_FLAG_DESTROYED;
    Event_Perform(this, this, EVENT_DESTROY, 0);
    Event_Perform(this, this, EVENT_CLEAN_UP, 0);
    // Marked deleted only once both events have run. The count goes up once per instance because a
    // second call never gets this far.
    flags |= INSTANCE_FLAG_DELETED;
    ++g_Instances.deletedCount;
    // An instance can be destroyed while deactivated, so the mark goes to whichever cache it
    // belongs to and the other one need not be rebuilt.
    if ((flags & INSTANCE_FLAG_DEACTIVATED) != 0)
        g_Instances.deactivatedListChanged = true;
    else
        g_Instances.activeListChanged = true;
}

void Game_DestroyInstances(CInstance* self, CInstance* other, int32_t target, bool runDestroyEvent, bool immediate)
{
    for (CInstanceIterator walk(target, self, other, false); CInstance* instance = walk.Current(); walk.Next()) {
        if (instance->objectKind != OBJECT_KIND_INSTANCE)
            continue;
        const bool managed = (instance->flags & INSTANCE_FLAG_MANAGED) != 0;
        if (managed && g_RunFrames.managedLockCount > 0)
            Error_Raise(
                "Unable to destroy managed object during draw or destroy event and before the rollback start event.");
        // Deactivated instances are passed over here even when named by id, although Destroy
        // itself accepts them.
        if ((instance->flags & (INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DEACTIVATED)) != 0)
            continue;
        // A managed instance is only noted for later when destroys are deferred. Passing immediate
        // skips this branch and destroys it now.
        if (!immediate && managed && g_RunFrames.defersDestroys) {
            // The first request wins: its frame and its choice of event are kept. A request with
            // the event followed by one without it still leaves the event flag set, and the count
            // rises by one.
            if ((instance->flags & INSTANCE_FLAG_DESTROY_PENDING) == 0) {
                instance->flags |= INSTANCE_FLAG_DESTROY_PENDING;
                ++g_Instances.deferredDestroyCount;
                instance->destroyFrame = g_RunFrames.rollbackFrame;
                // The flag is written either way, so a value left from before cannot decide
                // whether the event runs.
                instance->flags = runDestroyEvent ? instance->flags | INSTANCE_FLAG_DESTROY_WITH_EVENT
                                                  : instance->flags & ~INSTANCE_FLAG_DESTROY_WITH_EVENT;
            }
        } else if (runDestroyEvent) {
            instance->Destroy();
        } else {
            // A silent destroy leaves out only the destroy event; clean-up still runs first and
            // the instance is counted.
            Event_Perform(instance, instance, EVENT_CLEAN_UP, 0);
            instance->flags |= INSTANCE_FLAG_DELETED;
            ++g_Instances.deletedCount;
        }
    }
}

void Game_InstanceDestroy(CInstance* self, CInstance* other, int argc, RValue* args)
{
    // With no arguments the target is -1, the caller itself, and the event runs. Arguments (0,
    // false) mean every matching instance of object 0, with clean-up only.
    const int32_t target = argc >= 1 ? args[0].ToInt32() : -1;
    const bool runDestroyEvent = argc >= 2 ? args[1].ToBool() : true;
    Game_DestroyInstances(self, other, target, runDestroyEvent, false);
}

// ---- Caches ----

const std::vector<CInstance*>& Instance_ActiveCache()
{
    if (!g_Instances.activeListChanged || g_RunRoom == nullptr)
        return s_activeCache;
    s_activeCache.clear();
    // The mark is cleared before the walk, so later calls return the same vector until something
    // sets it again.
    g_Instances.activeListChanged = false;
    for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
        if (instance->IsLive())
            s_activeCache.push_back(instance);
    }
    // An instance activated in this step stays linked in the deactivated list until the room moves
    // it. The second walk picks it up there; with no recorded changes there is none to find.
    if (!g_Instances.activationChanges.IsEmpty()) {
        for (CInstance* instance = g_RunRoom->deactivated.first; instance != nullptr; instance = instance->roomNext) {
            if (instance->IsLive())
                s_activeCache.push_back(instance);
        }
    }
    return s_activeCache;
}

const std::vector<CInstance*>& Instance_DeactivatedCache(void (*visitor)(CInstance* instance))
{
    // A visitor forces a rebuild even when nothing changed, because it has to be shown each
    // instance and the stored vector would skip that.
    if ((!g_Instances.deactivatedListChanged && visitor == nullptr) || g_RunRoom == nullptr)
        return s_deactivatedCache;
    s_deactivatedCache.clear();
    g_Instances.deactivatedListChanged = false;
    auto take = [visitor](CInstance* instance) {
        // Of the not-live flags exactly the deactivated one may be set. An instance that is
        // deactivated and also deleted fails the comparison, as does a live one.
        if ((instance->flags & INSTANCE_FLAGS_NOT_LIVE) != INSTANCE_FLAG_DEACTIVATED)
            return;
        if (visitor != nullptr)
            visitor(instance);
        s_deactivatedCache.push_back(instance);
    };
    // The mirror of the active cache: an instance deactivated in this step may still be linked in
    // the active list.
    if (!g_Instances.activationChanges.IsEmpty()) {
        for (CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext)
            take(instance);
    }
    for (CInstance* instance = g_RunRoom->deactivated.first; instance != nullptr; instance = instance->roomNext)
        take(instance);
    return s_deactivatedCache;
}

// ---- Activation ----

void Instance_ActivateAll()
{
    // A copy, since the returned reference is to a shared vector that another cache call could
    // clear in the middle of the loop.
    const std::vector<CInstance*> cache = Instance_DeactivatedCache(nullptr);
    for (CInstance* instance : cache) {
        // The vector is a snapshot, so an entry may have been activated or destroyed since it was
        // built. The flags are asked again to avoid recording it twice.
        if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) == 0 || instance->IsGone())
            continue;
        Run_AddActivationChange(instance);
        instance->SetDeactivated(false);
    }
}

void Instance_ActivateTarget(CInstance* self, CInstance* other, int32_t target)
{
    // Targets are sorted by range: -1 is self, -2 is other, numbers from INSTANCE_ID_FIRST up are
    // instance ids, -3 is all, and those from 0 up to the first id are object indexes. Other
    // negative numbers do nothing.
    if (target == -1 || target == -2) {
        CInstance* instance = target == -1 ? self : other;
        if (instance != nullptr && !instance->IsGone())
            instance->Activate();
        return;
    }
    if (target >= INSTANCE_ID_FIRST) {
        CInstance* instance = Instance_FindById(target);
        if (instance != nullptr && !instance->IsGone() && (instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0)
            instance->Activate();
        return;
    }
    if (target != -3 && target < 0)
        return;
    const std::vector<CInstance*> cache = Instance_DeactivatedCache(nullptr);
    for (CInstance* instance : cache) {
        // An object index also matches descendants: target 0 activates instances of object 0 and
        // of any object that has 0 as an ancestor.
        if (target == -3
            || (instance->object != nullptr
                && (instance->object->index == target || instance->object->HasAncestor(target))))
            instance->Activate();
    }
}

void Instance_DeactivateAll(CInstance* caller, bool notMe)
{
    const std::vector<CInstance*> cache = Instance_ActiveCache();
    for (CInstance* instance : cache) {
        if (instance->IsLive())
            instance->Deactivate();
    }
    // The caller is deactivated with the rest and then activated again. It ends up active even if
    // it was deactivated before the call.
    if (notMe && caller != nullptr && !caller->IsGone())
        caller->Activate();
}

void Instance_DeactivateObject(CInstance* self, CInstance* other, int32_t target)
{
    for (CInstanceIterator walk(target, self, other, false); CInstance* instance = walk.Current(); walk.Next()) {
        // The iterator can yield things that are not instances, so the kind is checked before
        // Deactivate is called.
        if (instance->objectKind == OBJECT_KIND_INSTANCE && instance->IsLive())
            instance->Deactivate();
    }
}
