// Who is in the collision tree, and the lists that keep the tree following the boxes.

#include <algorithm>
#include <cmath>

#include "Files/Collision/Collision.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {
CollisionState s_state;

constexpr int32_t TREE_OBJECT_FLAGS = OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_COLLISION_QUERIED;

// The object is read without a null test, so callers check it first.
bool Collides(const CInstance* instance)
{
    return (instance->object->flags & TREE_OBJECT_FLAGS) != 0 || (instance->flags & INSTANCE_FLAG_SOLID) != 0;
}

// Edges can arrive swapped, and the tree's tests need min <= max: (10, 0, 4, 8) becomes {4, 0, 10,
// 8}.
RTreeRect Normalised(float left, float top, float right, float bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Comparisons with NaN are false, so a NaN edge would separate the box from nothing and searches
// would report it wrongly. Boxes for which this is true are kept out of the tree.
bool HoldsNaN(const RTreeRect& rect)
{
    return std::isnan(rect.minX) || std::isnan(rect.minY) || std::isnan(rect.maxX) || std::isnan(rect.maxY);
}

// Removes the entry with the box given, and when that misses with the whole tree's cover.
void RemoveEntry(CInstance* instance, const RTreeRect& box)
{
    InstanceTree* tree = s_state.tree;
    // Remove returns true on a miss. The cover overlaps every branch, so the second try is slower
    // but does not depend on the box. An empty root has no branches to take a cover from.
    if (tree->Remove(box, instance) && tree->Root()->count > 0)
        tree->Remove(tree->NodeCover(tree->Root()), instance);
}

// Gives the entry its new box, found as RemoveEntry finds it; false when it is not in the tree.
bool MoveEntry(CInstance* instance, const RTreeRect& from, const RTreeRect& to)
{
    InstanceTree* tree = s_state.tree;
    // Move also returns true on a miss, hence the negations. The second Move runs only after the
    // first has missed.
    return !tree->Move(from, to, instance)
        || (tree->Root()->count > 0 && !tree->Move(tree->NodeCover(tree->Root()), to, instance));
}
}  // namespace

CollisionState& Collision_State() { return s_state; }

InstanceTree* Collision_Tree()
{
    if (s_state.tree == nullptr)
        s_state.tree = new InstanceTree(COLLISION_TREE_PAGE_NODES);
    return s_state.tree;
}

RTreeRect Collision_InstanceRect(const CInstance* instance)
{
    return Normalised(instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom);
}

// ---- Instance bookkeeping ----

void CInstance::MarkCollisionDirty()
{
    // The null test has to come first because Collides reads the object.
    if (object == nullptr || !Collides(this))
        return;
    // The tree is not touched here; Collision_RefreshTree later takes the link off and has the box
    // computed.
    s_state.refreshList.Prepend(&treeRefreshLink);
    QueueCollisionEvents();
}

void CInstance::QueueCollisionEvents()
{
    if (object != nullptr && (object->flags & OBJECT_FLAG_HAS_COLLISION_EVENTS) != 0)
        s_state.eventList.Prepend(&collisionEventLink);
}

// The previous edges are left, top, right, bottom, and serve to find the existing entry. An
// instance already in the tree passes the liveness test, so its entry keeps following its box.
void CInstance::UpdateCollisionBox(const float previous[4])
{
    const bool inTree = (flags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0;
    if (!inTree && (flags & INSTANCE_FLAGS_NOT_LIVE) != 0)
        return;
    if (object == nullptr || (object->flags & OBJECT_FLAG_IN_COLLISION_TREE) == 0)
        return;
    if (!s_state.queryAll && !Collides(this))
        return;
    if ((flags & INSTANCE_FLAG_MANAGED) != 0 && s_state.managedExcluded)
        return;
    // Called for its side effect: MoveEntry and RemoveEntry use the tree pointer directly and need
    // it to exist.
    Collision_Tree();
    if (inTree) {
        const RTreeRect from = Normalised(previous[0], previous[1], previous[2], previous[3]);
        const RTreeRect box = Collision_InstanceRect(this);
        // When the new box holds NaN or the entry cannot be found, the code below removes what it
        // can and inserts afresh.
        if (!HoldsNaN(box) && MoveEntry(this, from, box))
            return;
        RemoveEntry(this, from);
        // Cleared before the insertion, which returns without setting it for a NaN box. The flag
        // then correctly says the instance is out.
        flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
    }
    Collision_InsertInstance(this);
}

// There is no check for an existing entry, so the caller must make sure the instance is not
// already in the tree.
void Collision_InsertInstance(CInstance* instance)
{
    const RTreeRect box = Collision_InstanceRect(instance);
    if (HoldsNaN(box))
        return;
    Collision_Tree()->Insert(box, instance);
    instance->flags |= INSTANCE_FLAG_IN_COLLISION_TREE;
}

void CInstance::RemoveFromCollision() { Collision_RemoveInstance(this); }

// ---- Membership ----

void Collision_AddInstance(CInstance* instance)
{
    Collision_Tree();
    Compute_BoundingBox(instance, BoxTree::Update);
    instance->QueueCollisionEvents();
}

void Collision_RemoveInstance(CInstance* instance)
{
    // If the box has changed since the entry was made, RemoveEntry's fallback to the whole cover
    // still finds it.
    if (s_state.tree != nullptr && (instance->flags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0)
        RemoveEntry(instance, Collision_InstanceRect(instance));
    instance->flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
    // Both links live inside the instance, so they must be off the lists before its memory goes.
    s_state.refreshList.Remove(&instance->treeRefreshLink);
    s_state.eventList.Remove(&instance->collisionEventLink);
}

void Collision_RefreshTree()
{
    InstanceList& list = s_state.refreshList;
    // Taking the first link each time, and unlinking it before the box is computed, means the loop
    // never follows a link that has left the list.
    while (!list.IsEmpty()) {
        CInstance* instance = list.head.next->instance;
        list.Remove(list.head.next);
        // A skeleton's box comes from its bounding-box attachments when its pose shows any.
        if (instance->IsLive())
            Compute_BoundingBox(instance, BoxTree::Update);
    }
}

void Collision_RebuildTree(bool resetQueryMarks)
{
    delete s_state.tree;
    s_state.tree = new InstanceTree(COLLISION_TREE_PAGE_NODES);
    CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    // The marks feed Collides, so they are cleared before the instances below are tested.
    if (resetQueryMarks) {
        for (int32_t index = 0; index < g_Objects.count; ++index) {
            if (CObject* object = Object_GetDefinition(index))
                object->flags &= ~OBJECT_FLAG_COLLISION_QUERIED;
        }
    }
    for (CInstance* instance = room->active.first; instance != nullptr; instance = instance->roomNext) {
        // The new tree is empty, so a flag left set would send UpdateCollisionBox looking for an
        // entry that is gone.
        instance->flags = (instance->flags & ~INSTANCE_FLAG_IN_COLLISION_TREE) | INSTANCE_FLAG_BBOX_DIRTY;
        if (instance->object == nullptr)
            continue;
        if (Collides(instance)) {
            s_state.refreshList.Prepend(&instance->treeRefreshLink);
            instance->QueueCollisionEvents();
        }
        if ((instance->flags & s_state.exclusionMask) == 0
            && (instance->object->flags & OBJECT_FLAG_IN_COLLISION_TREE) != 0)
            Compute_BoundingBox(instance, BoxTree::Update);
    }
    // Deactivated instances just lose the flag; they are not entered in the new tree.
    for (CInstance* instance = room->deactivated.first; instance != nullptr; instance = instance->roomNext)
        instance->flags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
}

// Unlike a rebuild, this enters no instances and drops whatever was waiting on either list.
void Collision_ResetTree()
{
    delete s_state.tree;
    s_state.tree = new InstanceTree(COLLISION_TREE_PAGE_NODES);
    s_state.refreshList.Clear();
    s_state.eventList.Clear();
}
