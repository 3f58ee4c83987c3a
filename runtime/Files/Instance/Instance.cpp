/*
 * Creates, binds, copies and destroys run-time instances and keeps the lists they sit in
 * consistent with their state. The constructor binds the instance to its object and registers it
 * with the collector; the destructor takes it out of whatever still refers to it. Changing the
 * object has two steps: ChangeObject swaps the definition at once, while pendingListObject
 * remembers whose lists still hold the instance until RefileObjectLists moves it. Activation is
 * split likewise, with the flag set immediately and the list change queued. Changes that can
 * affect the bounding box or the solid state also mark the collision entry out of date.
 */
#include "Files/Instance/Instance.h"

#include <algorithm>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/GCState.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AnimationServices.h"

int64_t g_EventPassCounter = 0;

namespace {
WZObjectBase* s_instancePrototype = nullptr;

// The class record every instance shares, made on first use.
WZObjectBase* InstancePrototype()
{
    if (s_instancePrototype == nullptr) {
        s_instancePrototype = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        s_instancePrototype->classText = "[[Instance]]";
        // As a root the record survives collections even while no instance refers to it.
        GC_AddRoot(s_instancePrototype);
    }
    return s_instancePrototype;
}
}  // namespace

// Drops only the pointer, since the record belongs to the collector. If it stayed set,
// InstancePrototype would hand out a record that is gone.
void Instance_ForgetPrototype() { s_instancePrototype = nullptr; }

// ---- Intrusive lists ----

void InstanceList::Append(InstanceListNode* node)
{
    // A node can be in one list at a time. Appending one that is already here therefore moves it
    // to the end.
    if (node->owner != nullptr)
        node->owner->Remove(node);
    node->previous = head.previous;
    node->next = &head;
    // This has to come before head.previous is changed, because it still needs the old last node.
    // In an empty list that node is the head itself, so no special case is needed.
    head.previous->next = node;
    head.previous = node;
    node->owner = this;
}

void InstanceList::Prepend(InstanceListNode* node)
{
    if (node->owner != nullptr)
        node->owner->Remove(node);
    node->next = head.next;
    node->previous = &head;
    // Here head.next is still the old first node, or the head when the list is empty; the next
    // line replaces it.
    head.next->previous = node;
    head.next = node;
    node->owner = this;
}

bool InstanceList::Remove(InstanceListNode* node)
{
    // Unlinking a node of another list would leave that list's node without an owner change it
    // knows of, so the call refuses and changes nothing.
    if (node->owner != this)
        return false;
    node->previous->next = node->next;
    node->next->previous = node->previous;
    // Back to the state of a fresh node, so it can be linked again and a second Remove returns
    // false.
    node->next = node->previous = node;
    node->owner = nullptr;
    return true;
}

void InstanceList::Clear()
{
    // Goes through Remove so that each node loses its owner; resetting the head alone would leave
    // nodes that still report themselves as linked.
    while (!IsEmpty())
        Remove(head.next);
}

// ---- Construction and destruction ----

CInstance::CInstance(float atX, float atY, int32_t instanceId, int32_t objectIndex, bool addToObjectLists)
    : WZObjectBase(0, VALUE_UNSET), id(instanceId), createStep(g_EventPassCounter), x(atX), y(atY), xstart(atX),
      ystart(atY), xprevious(atX), yprevious(atY)
{
    objectKind = OBJECT_KIND_INSTANCE;
    // The array has no default in the class, so it must be filled before anything reads an alarm.
    std::fill(std::begin(alarm), std::end(alarm), -1);
    // An index without a definition leaves object null, and the instance is still built.
    SetObjectIndex(objectIndex, addToObjectLists);
    GC_RegisterObject(this);
    prototype = InstancePrototype();
    // The prototype is stored after the instance was registered, so the collector is told of the
    // new reference.
    GC_WriteBarrier(this, prototype);
}

CInstance::~CInstance()
{
    // Its body would otherwise stay in the world with a user datum that names nothing.
    Physics_ReleaseInstance(this);
    g_AnimationServices.releaseSkeleton(skeleton);
    skeleton = nullptr;
    Run_RemoveFromDeferredLists(this);
    delete pathState;
    pathState = nullptr;
    RemoveFromCollision();
    // Does nothing when the instance already left through RemoveFromLists, because inObjectLists
    // is then false.
    LeaveObjectLists();
    sequenceOwner = nullptr;
    // The node is a part of the instance, so its neighbours would point into freed memory if it
    // stayed linked.
    if (withLink.IsLinked())
        withLink.owner->Remove(&withLink);
}

// ---- Collector ----

bool CInstance::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    // This reference is a plain field and not one of the instance's variables, so it has to be
    // marked separately.
    if (sequenceOwner != nullptr)
        GC_MarkObject(sequenceOwner, false);
    return true;
}

void CInstance::MarkChildren()
{
    WZObjectBase::MarkChildren();
    // The mark bits are counted in 32-bit words: 4 words give a bit count of 128.
    if (sequenceOwner != nullptr)
        sequenceOwner->MarkSelf(g_GC.markBits, static_cast<uint32_t>(g_GC.markWordCount) * 32);
}

void CInstance::Free(uint32_t releaseFlags)
{
    WZObjectBase::Free(releaseFlags);
    // The base releases its part first, while the object still exists. Nothing may use the
    // instance after this line.
    delete this;
}

void CInstance::FreeOnGCThread(uint32_t releaseFlags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(releaseFlags, deferred);
    delete this;
}

// ---- Object binding ----

void CInstance::JoinObjectLists(CObject* definition)
{
    definition->AddInstance(this);
    inObjectLists = true;
}

void CInstance::LeaveObjectLists()
{
    // Between ChangeObject and RefileObjectLists, object already names the new definition while
    // the old one still lists the instance. Removing it from object would then leave a dangling
    // entry in the old lists.
    CObject* listed = pendingListObject != nullptr ? pendingListObject : object;
    if (inObjectLists && listed != nullptr)
        listed->RemoveInstance(this);
    inObjectLists = false;
}

void CInstance::SetPosition(float newX, float newY)
{
    // A skeleton's attachments may move the box even when the position stays.
    if (newX == x && newY == y && skeleton == nullptr)
        return;
    x = newX;
    y = newY;
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    MarkCollisionDirty();
}

// Solid, visible, persistent and sprite from the bound object.
void CInstance::ApplyObjectSettings()
{
    // The bound object must not be null here; both callers return early when the lookup finds
    // none.
    if ((object->flags & OBJECT_FLAG_SOLID) != 0) {
        flags |= INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY;
        MarkCollisionDirty();
    } else {
        flags &= ~INSTANCE_FLAG_SOLID;
        // An instance that is not solid stays in the collision structures only if its object asks
        // for that.
        if ((object->flags & OBJECT_FLAG_IN_COLLISION_TREE) == 0)
            RemoveFromCollision();
    }
    flags = (object->flags & OBJECT_FLAG_VISIBLE) != 0 ? flags | INSTANCE_FLAG_VISIBLE : flags & ~INSTANCE_FLAG_VISIBLE;
    flags = (object->flags & OBJECT_FLAG_PERSISTENT) != 0 ? flags | INSTANCE_FLAG_PERSISTENT
                                                          : flags & ~INSTANCE_FLAG_PERSISTENT;
    sprite_index = object->spriteIndex;
}

void CInstance::SetObjectIndex(int32_t objectIndex, bool addToObjectLists)
{
    object_index = objectIndex;
    // Must run before object is replaced, since LeaveObjectLists uses it to find the lists.
    if (inObjectLists) {
        LeaveObjectLists();
        object = nullptr;
    }
    if (object_index == -1)
        object_index = 0;
    object = Object_GetDefinition(objectIndex);
    // Without a definition the mask, depth, sprite and flags keep their earlier values.
    if (object == nullptr)
        return;
    if (addToObjectLists)
        JoinObjectLists(object);
    mask_index = object->maskIndex;
    depth = static_cast<float>(object->depth);
    ApplyObjectSettings();
    flags = (object->flags & OBJECT_FLAG_MANAGED) != 0 ? flags | INSTANCE_FLAG_MANAGED : flags & ~INSTANCE_FLAG_MANAGED;
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    MarkCollisionDirty();
}

void CInstance::ChangeObject(int32_t objectIndex)
{
    g_Instances.changedObjects.Add(this);
    flags |= INSTANCE_FLAG_OBJECT_CHANGED;
    object_index = objectIndex;
    // Only the first change of a phase is recorded. Going from A to B to C before the refile keeps
    // A here, which is where the lists still have the instance.
    if (pendingListObject == nullptr)
        pendingListObject = object;
    object = Object_GetDefinition(objectIndex);
    if (object == nullptr)
        return;
    mask_index = object->maskIndex;
    // In the current generation an object change leaves the instance's depth alone.
    if (!GameData_State().currentGeneration)
        depth = static_cast<float>(object->depth);
    ApplyObjectSettings();
    // Comes after the settings, because building a body depends on the sprite they have just set.
    RebuildPhysicsBody(g_RunRoom);
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    MarkCollisionDirty();
}

void CInstance::RefileObjectLists()
{
    if (pendingListObject != nullptr && inObjectLists)
        pendingListObject->RemoveInstance(this);
    // Both are reset before joining, so that an instance without a definition ends up in no object
    // list and with nothing pending.
    inObjectLists = false;
    pendingListObject = nullptr;
    if (object != nullptr)
        JoinObjectLists(object);
}

// ---- Activation ----

void CInstance::Deactivate()
{
    // INSTANCE_FLAG_IN_DEACTIVATED_LIST tells where the instance is now, INSTANCE_FLAG_DEACTIVATED
    // where it belongs. A change is queued only when it is not yet in the deactivated list.
    if ((flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) == 0)
        Run_AddActivationChange(this);
    const uint32_t before = flags;
    flags |= INSTANCE_FLAG_DEACTIVATED;
    // A repeated call leaves the flags as they were and raises no markers.
    if (flags != before)
        Instance_RaiseListMarkers();
}

void CInstance::Activate()
{
    if ((flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) != 0)
        Run_AddActivationChange(this);
    SetDeactivated(false);
}

void CInstance::SetDeactivated(bool deactivated)
{
    const uint32_t before = flags;
    // An instance coming back to life needs its box entered again before the next collision test.
    // One that was never deactivated skips this.
    if (!deactivated && (flags & INSTANCE_FLAG_DEACTIVATED) != 0)
        MarkCollisionDirty();
    flags = deactivated ? flags | INSTANCE_FLAG_DEACTIVATED : flags & ~INSTANCE_FLAG_DEACTIVATED;
    if (flags != before)
        Instance_RaiseListMarkers();
}

void CInstance::RemoveFromLists()
{
    // The destructor runs these three steps again, so they must tolerate an instance that has
    // already left.
    Run_RemoveFromDeferredLists(this);
    RemoveFromCollision();
    LeaveObjectLists();
}

// ---- Copy ----

PathTimelineState& CInstance::Path()
{
    // Allocated on first use, so an instance without a path or timeline carries only a null
    // pointer. Code that merely reads should test pathState first, as CopyFrom does, or it will
    // allocate.
    if (pathState == nullptr)
        pathState = new PathTimelineState();
    return *pathState;
}

void CInstance::CopyFrom(CInstance* source, bool addToObjectLists)
{
    // Has to come first, while object and pendingListObject still describe this instance's own
    // membership.
    LeaveObjectLists();
    lastFrameCount = -1.0f;
    id = source->id;
    sprite_index = source->sprite_index;
    sequenceHead = source->sequenceHead;
    sequenceHeadPrevious = source->sequenceHeadPrevious;
    sequenceDirection = source->sequenceDirection;
    image_index = source->image_index;
    image_speed = source->image_speed;
    image_xscale = source->image_xscale;
    image_yscale = source->image_yscale;
    image_angle = source->image_angle;
    image_alpha = source->image_alpha;
    image_blend = source->image_blend;
    mask_index = source->mask_index;
    depth = source->depth;
    x = source->x;
    y = source->y;
    xstart = source->xstart;
    ystart = source->ystart;
    xprevious = source->xprevious;
    yprevious = source->yprevious;
    direction = source->direction;
    speed = source->speed;
    friction = source->friction;
    gravity_direction = source->gravity_direction;
    gravity = source->gravity;
    hspeed = source->hspeed;
    vspeed = source->vspeed;
    if ((source->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0)
        MarkCollisionDirty();
    bbox_left = source->bbox_left;
    bbox_top = source->bbox_top;
    bbox_right = source->bbox_right;
    bbox_bottom = source->bbox_bottom;
    object_index = source->object_index;
    object = source->object;
    // The copy joins the lists of the source's present object directly, so it has no old lists to
    // leave.
    pendingListObject = nullptr;
    if (addToObjectLists && object != nullptr)
        JoinObjectLists(object);
    std::copy(std::begin(source->alarm), std::end(source->alarm), std::begin(alarm));
    // A source without variables leaves this instance's own map untouched; otherwise the old map
    // is discarded, so no variable missing from the source survives.
    if (source->variables != nullptr) {
        ReleaseVariableMap(nullptr);
        VariableMap_Destroy(variables);
        variables = VariableMap_Create();
        for (const auto& entry : *source->variables) {
            RValue* own = GetOwnVarRef(entry.key);
            *own = *entry.value;
            // An object value is now referred to by this instance as well, and the collector must
            // learn of it.
            if (own->Kind() == VALUE_OBJECT)
                GC_WriteBarrier(this, own->pObj);
        }
    }
    flags = source->flags;
    if (source->pathState != nullptr) {
        const PathTimelineState& from = *source->pathState;
        PathTimelineState& to = Path();
        to.path_index = from.path_index;
        // A position outside the path is pulled to its nearest end: 1.2 becomes 1.0.
        to.path_position = std::clamp(from.path_position, 0.0f, 1.0f);
        to.path_speed = from.path_speed;
        to.path_scale = from.path_scale;
        to.path_orientation = from.path_orientation;
        to.path_endaction = from.path_endaction;
        to.path_positionprevious = from.path_positionprevious;
        to.timeline_index = from.timeline_index;
        to.timelinePositionPrevious = from.timelinePositionPrevious;
        to.timeline_position = from.timeline_position;
        to.timeline_speed = from.timeline_speed;
    }
    if (source->skeleton != nullptr) {
        // The instance's own skeleton is released before the pointer is overwritten, or it would
        // be lost.
        g_AnimationServices.releaseSkeleton(skeleton);
        skeleton = g_AnimationServices.copySkeleton(source);
    }
    layer = source->layer;
}

// ---- With-collection list ----

void CInstance::LinkToWithList() { g_Instances.withList.Append(&withLink); }

bool CInstance::RelinkToWithList()
{
    // Read before Append, which links the node in any case and would make the answer always true.
    // An instance already in the list moves to its end.
    const bool wasLinked = withLink.owner == &g_Instances.withList;
    g_Instances.withList.Append(&withLink);
    return wasLinked;
}

// ---- Bulk deletion ----

void Instance_DeleteAll()
{
    // The instances are collected first so that the hash is not changed while it is walked. It is
    // emptied before the deletions, so no id leads to an instance that is being destroyed.
    std::vector<CInstance*> instances;
    g_Instances.ids.ForEach([&instances](int32_t, CInstance* instance) { instances.push_back(instance); });
    g_Instances.ids.Clear();
    for (CInstance* instance : instances)
        delete instance;
}
